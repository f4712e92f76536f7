// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optics/bundle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "optics/band_table.h"
#include "optics/orders.h"
#include "optics/rainbow_ray.h"
#include "optics/ray_path.h"
#include "passes/start_up.h"
#include "raster/scene.h"
#include "tests/support/one_reflection_optics.h"
#include "tests/support/plot_recorder.h"

namespace {

using numbers::Extended;
using optics::kBandTable;
using testing_support::PlotRecorder;

// A fresh start-up scene, as the recompute pass prepares it.
struct Scene {
    raster::Scene scene;
    Scene() {
        scene.setPictureSize(passes::kStartUpPictureWidth, passes::kStartUpPictureHeight);
        scene.resetScene(passes::kStartUpRadius);
        scene.drawAxes();
    }
};

TEST(DrawBundle, OneRayIsTheSingleRaysLightStrokesAtItsHeight) {
    for (const optics::Band& band : kBandTable) {
        SCOPED_TRACE(std::string(band.key));
        numbers::NumberModelScope numberModel;
        const Extended angle = optics::BundleIncidenceAngle(numberModel, 0, 1);
        // The one ray enters at half the radius: 30 degrees, within the model's rounding.
        EXPECT_NEAR(angle.value(), 30, 1e-15L);
        Scene bundle, single;
        PlotRecorder fromBundle, fromSingle;
        optics::DrawBundle(numberModel, 1, 150, Extended(band.relativeIndex()), 1, band.colour,
                           bundle.scene, &fromBundle);
        optics::TraceBand(numberModel, angle, 150, Extended(band.relativeIndex()), band.colour,
                          single.scene, &fromSingle);
        for (const int stroke : {2, 3, 4, 6})
            EXPECT_EQ(fromBundle.stroke(stroke), fromSingle.stroke(stroke)) << stroke;
        for (const int stroke : {1, 5, 7})
            EXPECT_TRUE(fromBundle.stroke(stroke).empty()) << stroke;
        EXPECT_FALSE(fromBundle.stroke(6).empty());
    }
}

TEST(DrawBundle, EveryRayIsDrawnAndTheNormalsAreNot) {
    numbers::NumberModelScope numberModel;
    Scene bundle;
    PlotRecorder recorder;
    optics::DrawBundle(numberModel, 5, 150, Extended(kBandTable[0].relativeIndex()), 2,
                       kBandTable[0].colour, bundle.scene, &recorder);
    // Five incident rows, at the heights 15, 45, 75, 105 and 135 of the radius 150, each over
    // the full width of 561 columns.
    EXPECT_EQ(recorder.stroke(2).size(), 5u * 561);
    std::vector<std::int32_t> rows;
    for (std::size_t ray = 0; ray < 5; ++ray)
        rows.push_back(recorder.stroke(2)[ray * 561].y);
    EXPECT_EQ(rows, (std::vector<std::int32_t>{15, 45, 75, 105, 135}));
    for (const int stroke : {1, 5, 7})
        EXPECT_TRUE(recorder.stroke(stroke).empty()) << stroke;
}

// The exit ray of each ray of a bundle at an index close to 1, against geometric optics: its
// top ray (sin a = 7/8, about 61 degrees) leaves right of its back point.
TEST(DrawBundle, EachRayLeavesWhereItsReflectedChordMeetsTheDropAgain) {
    constexpr long double kIndex = 1.1L;
    constexpr std::uint64_t kRays = 4;
    numbers::NumberModelScope numberModel;
    Scene bundle;
    PlotRecorder recorder;
    optics::DrawBundle(numberModel, kRays, 150, Extended(kIndex), 1, kBandTable[0].colour,
                       bundle.scene, &recorder);
    // The exit strokes, ray by ray: each ray's strokes come together, its exit ray last.
    std::vector<std::vector<testing_support::Point>> exits;
    optics::Stroke previous = optics::Stroke::ExitRay;
    for (const testing_support::PlottedPoint& p : recorder.points) {
        if (p.stroke == optics::Stroke::ExitRay) {
            if (previous != optics::Stroke::ExitRay)
                exits.emplace_back();
            exits.back().push_back({p.x, p.y});
        }
        previous = p.stroke;
    }
    ASSERT_EQ(exits.size(), kRays);
    for (std::uint64_t ray = 0; ray < kRays; ++ray) {
        SCOPED_TRACE(ray);
        const long double alpha = std::asin((2 * ray + 1) / (2.0L * kRays)) * 180 /
                                  3.141592653589793238462643383279502884L;
        const testing_support::OneReflectionExit exit =
            testing_support::closedFormExit(alpha, kIndex, 150);
        EXPECT_EQ(
            testing_support::offTheLine(exits[ray], exit.exitSlope, exit.x, exit.y, 0.5L + 1e-6L),
            "");
    }
}

TEST(TracePath, OrderOutsideOneToFiveIsRefused) {
    numbers::NumberModelScope numberModel;
    Scene scene;
    for (const int order : {0, 6})
        EXPECT_THROW(optics::TracePath(numberModel, Extended(60), 150, Extended(1.331L), order,
                                       optics::StrokeSet::all(), raster::kBlack, scene.scene),
                     std::out_of_range);
}

// The exit ray of a path of k reflections runs at the angle D the ray is turned through, by
// geometric optics D = 2·(a − β) + k·(180 − 2β) with sin β = sin a / n, turned clockwise for a
// ray entering above the axis; its line has the slope tan(−D), within the rounding of the rows
// at the picture's edges (1/560 each).
TEST(TracePath, ExitRayOfEveryOrderAtTheDeviationsSlope) {
    constexpr long double kPi = 3.141592653589793238462643383279502884L;
    const long double n = kBandTable[0].relativeIndex();
    for (int k = 1; k <= optics::kMaxOrder; ++k)
        for (const long double alpha : {20.0L, 45.0L, 60.0L, 75.0L}) {
            SCOPED_TRACE(testing::Message()
                         << "k " << k << " alpha " << static_cast<double>(alpha));
            const long double a = alpha * kPi / 180;
            const long double beta = std::asin(std::sin(a) / n);
            const long double slope = -std::tan(2 * (a - beta) + k * (kPi - 2 * beta));
            if (std::fabs(slope) > 20)
                continue; // too steep to read from whole rows
            numbers::NumberModelScope numberModel;
            Scene scene;
            PlotRecorder recorder;
            optics::TracePath(numberModel, Extended(alpha), 150, Extended(n), k,
                              optics::StrokeSet::all(), kBandTable[0].colour, scene.scene,
                              &recorder);
            const auto& exit = recorder.stroke(6);
            ASSERT_EQ(exit.size(), 561u);
            const long double drawn = static_cast<long double>(exit.back().y - exit.front().y) /
                                      (exit.back().x - exit.front().x);
            EXPECT_NEAR(drawn, slope, 2.0L / 560);
            // Each reflection draws its reflected chord and the normal at its point.
            EXPECT_FALSE(recorder.stroke(4).empty());
            EXPECT_EQ(recorder.stroke(5).size(), k * 281u);
        }
}

// Fresnel's equations in their closed forms at two angles of incidence.
TEST(FresnelPathLight, NormalIncidenceAndBrewstersAngle) {
    numbers::NumberModelScope numberModel;
    const Extended n(4.0L / 3);
    // Head on, both polarisations reflect ((n − 1) ÷ (n + 1))² = 1/49 of the light at each
    // surface and let 48/49 through.
    for (int k = 1; k <= optics::kMaxOrder; ++k) {
        const optics::PathLight light = optics::FresnelPathLight(numberModel, Extended(0), n, k);
        const long double expected = (48.0L / 49) * (48.0L / 49) * std::pow(1.0L / 49, k);
        EXPECT_NEAR(light.s.value(), expected, 1e-18L * expected) << k;
        EXPECT_NEAR(light.p.value(), expected, 1e-18L * expected) << k;
        EXPECT_NEAR(light.mean().value(), expected, 1e-18L * expected) << k;
    }
    // At Brewster's angle, tan a = n, p-polarised light is not reflected at all, and s-polarised
    // light reflects ((n² − 1) ÷ (n² + 1))², inside as outside.
    const long double height = 4.0L / 5; // sin(atan(4/3))
    const long double rs = std::pow((16.0L / 9 - 1) / (16.0L / 9 + 1), 2);
    for (int k = 1; k <= 2; ++k) {
        const optics::PathLight light =
            optics::FresnelPathLight(numberModel, Extended(height), n, k);
        EXPECT_LT(std::fabs(light.p.value()), 1e-30L) << k;
        const long double expected = (1 - rs) * (1 - rs) * std::pow(rs, k);
        EXPECT_NEAR(light.s.value(), expected, 1e-17L) << k;
    }
}

// Where the light's arithmetic fails: no input but the order is checked beforehand.
TEST(FresnelPathLight, FailuresOfItsArithmetic) {
    struct Row {
        const char* name;
        long double height;
        long double index;
        const char* message;
    };
    const Row rows[] = {
        {"a height above 1", 1.01L, 1.331L, "Invalid floating point operation"},
        {"height / n above 1", 0.9L, 0.8L, "Invalid floating point operation"},
        {"height 1 at index 1: 0 / 0", 1, 1, "Invalid floating point operation"},
        {"index 0", 0.5L, 0, "Floating point division by zero"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        numbers::NumberModelScope numberModel;
        try {
            optics::FresnelPathLight(numberModel, Extended(row.height), Extended(row.index), 1);
            ADD_FAILURE() << "completed";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), row.message);
        }
    }
    numbers::NumberModelScope numberModel;
    EXPECT_THROW(optics::FresnelPathLight(numberModel, Extended(0.5L), Extended(1.331L), 6),
                 optics::OrderOutOfRange);
    // A ray beyond the bundle lies above the drop.
    EXPECT_GT(optics::BundleHeight(5, 5).value(), 1);
    EXPECT_THROW(optics::BundleIncidenceAngle(numberModel, 5, 5), numbers::EInvalidOp);
}

TEST(ExitHistogram, BinsOfAWidthReachOneHundredEightyDegrees) {
    struct Row {
        long double width;
        std::size_t bins;
    };
    // 180 ÷ width, rounded up.
    const Row rows[] = {{1, 180}, {0.7L, 258}, {0.5L, 360}, {180, 1}, {179, 2}, {7, 26}};
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<double>(row.width));
        const optics::ExitHistogram histogram{Extended(row.width)};
        ASSERT_EQ(histogram.binCount(), row.bins);
        EXPECT_EQ(histogram.binFrom(0).value(), 0);
        EXPECT_EQ(histogram.binTo(row.bins - 1).value(), 180);
        EXPECT_EQ(histogram.binOf(Extended(180)), row.bins - 1);
        EXPECT_EQ(histogram.binOf(Extended(0)), 0u);
        EXPECT_EQ(histogram.binOf(Extended(row.width * 1.5L)),
                  std::min<std::size_t>(1, row.bins - 1));
    }
    for (const long double width : {0.0L, -1.0L, 180.5L, 1e-6L})
        EXPECT_THROW(optics::ExitHistogram{Extended(width)}, std::invalid_argument)
            << static_cast<double>(width);
}

optics::ExitHistogram countWhole(const optics::BundleCount& bundle, long double width) {
    numbers::NumberModelScope numberModel;
    optics::ExitHistogram histogram{Extended(width)};
    optics::CountBundle(numberModel, bundle, 0, bundle.rayCount, histogram);
    return histogram;
}

TEST(CountBundle, AnySplitOnAnyThreadsMergesToTheSameHistogram) {
    optics::BundleCount bundle;
    bundle.dropRadius = passes::kStartUpRadius;
    bundle.rayCount = 20000;
    bundle.relativeIndex = Extended(kBandTable[4].relativeIndex());
    bundle.orders = {1, 2};
    const optics::ExitHistogram whole = countWhole(bundle, 0.25L);
    EXPECT_EQ(whole.totalRays(), 2 * bundle.rayCount);

    std::mt19937_64 random(20261226);
    for (int split = 0; split < 4; ++split) {
        std::vector<std::uint64_t> cuts{0, bundle.rayCount};
        for (int cut = 0; cut < 1 + split * 3; ++cut)
            cuts.push_back(random() % bundle.rayCount);
        std::sort(cuts.begin(), cuts.end());
        std::vector<optics::ExitHistogram> parts(cuts.size() - 1,
                                                 optics::ExitHistogram{Extended(0.25L)});
        std::vector<std::thread> threads;
        for (std::size_t part = 0; part + 1 < cuts.size(); ++part)
            threads.emplace_back([&, part] {
                numbers::NumberModelScope numberModel;
                optics::CountBundle(numberModel, bundle, cuts[part], cuts[part + 1], parts[part]);
            });
        for (std::thread& thread : threads)
            thread.join();
        std::shuffle(parts.begin(), parts.end(), random);
        optics::ExitHistogram merged{Extended(0.25L)};
        for (const optics::ExitHistogram& part : parts)
            merged.merge(part);
        EXPECT_TRUE(merged == whole) << "split " << split;
    }
    optics::ExitHistogram other{Extended(0.5L)};
    EXPECT_THROW(other.merge(whole), std::invalid_argument);
    numbers::NumberModelScope numberModel;
    EXPECT_THROW(optics::CountBundle(numberModel, bundle, 5, bundle.rayCount + 1, other),
                 std::out_of_range);
}

optics::RainbowRayAngles rainbowRay(long double n, int order) {
    numbers::NumberModelScope numberModel;
    return optics::RainbowRay(numberModel, Extended(n), order, passes::kStartUpRadius);
}

// The light of the rays near the rainbow ray crowds at its sky radius, growing as the root of
// the distance from it on the side where the rays lie (the primary's light lies inside its bow,
// the secondary's outside). A bin that holds the radius only at its very edge can hold less
// than its neighbour, so the width is chosen to put the radius well inside its bin: at 0.7 of
// bin 40 for the primary, at 0.3 of bin 50 for the secondary.
TEST(CountBundle, MostLightInTheBinOfTheRainbowRay) {
    for (const optics::Band& band : kBandTable)
        for (const int order : {1, 2}) {
            SCOPED_TRACE(testing::Message() << band.key << " order " << order);
            const long double radius = rainbowRay(band.relativeIndex(), order).skyRadius.value();
            const long double width = order == 1 ? radius / 40.7L : radius / 50.3L;
            optics::BundleCount bundle;
            bundle.dropRadius = passes::kStartUpRadius;
            bundle.rayCount = 40000;
            bundle.relativeIndex = Extended(band.relativeIndex());
            bundle.orders = {order};
            const optics::ExitHistogram histogram = countWhole(bundle, width);
            std::size_t brightest = 0;
            for (std::size_t bin = 1; bin < histogram.binCount(); ++bin)
                if (histogram.light(bin) > histogram.light(brightest))
                    brightest = bin;
            EXPECT_EQ(brightest, order == 1 ? 40u : 50u);
            EXPECT_EQ(histogram.binOf(Extended(radius)), brightest);
        }
}

// Between the two bows no light of one or two reflections leaves: the primary's rays all lie
// within its radius, the secondary's all beyond its own.
TEST(CountBundle, NoLightBetweenTheTwoBows) {
    for (const optics::Band& band : kBandTable) {
        SCOPED_TRACE(std::string(band.key));
        const long double primary = rainbowRay(band.relativeIndex(), 1).skyRadius.value();
        const long double secondary = rainbowRay(band.relativeIndex(), 2).skyRadius.value();
        optics::BundleCount bundle;
        bundle.dropRadius = passes::kStartUpRadius;
        bundle.rayCount = 40000;
        bundle.relativeIndex = Extended(band.relativeIndex());
        bundle.orders = {1, 2};
        const optics::ExitHistogram histogram = countWhole(bundle, 0.5L);
        std::size_t dark = 0;
        for (std::size_t bin = 0; bin < histogram.binCount(); ++bin) {
            const bool between = histogram.binFrom(bin).value() > primary &&
                                 histogram.binTo(bin).value() < secondary;
            if (!between)
                continue;
            ++dark;
            EXPECT_EQ(histogram.rays(bin), 0u) << "bin " << bin;
            EXPECT_EQ(histogram.light(bin), 0) << "bin " << bin;
        }
        EXPECT_GE(dark, 15u); // the bows lie some 8 to 13 degrees apart
        // Light on both edges of the dark band.
        EXPECT_GT(histogram.light(histogram.binOf(Extended(primary))), 0);
        EXPECT_GT(histogram.light(histogram.binOf(Extended(secondary))), 0);
        EXPECT_EQ(histogram.totalRays(), 2 * bundle.rayCount);
    }
}

} // namespace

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
#include <utility>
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

// The light reflected off the drop is the surface's reflectance, ((n − 1) ÷ (n + 1))² head on
// and none of the p-polarised light at Brewster's angle; it is refused nothing but an order
// beyond the last, which says that 0 is one.
TEST(FresnelPathLight, ReflectionOffTheDrop) {
    numbers::NumberModelScope numberModel;
    const Extended n(4.0L / 3);
    const optics::PathLight headOn = optics::FresnelPathLight(numberModel, Extended(0), n, 0);
    EXPECT_NEAR(headOn.s.value(), 1.0L / 49, 1e-19L);
    EXPECT_NEAR(headOn.p.value(), 1.0L / 49, 1e-19L);
    const optics::PathLight brewster = optics::FresnelPathLight(numberModel, Extended(0.8L), n, 0);
    EXPECT_LT(std::fabs(brewster.p.value()), 1e-30L);
    EXPECT_NEAR(brewster.s.value(), std::pow((16.0L / 9 - 1) / (16.0L / 9 + 1), 2), 1e-18L);
    for (const int order : {-1, 6}) {
        try {
            optics::FresnelPathLight(numberModel, Extended(0.5L), n, order);
            ADD_FAILURE() << order;
        } catch (const optics::OrderOutOfRange& e) {
            EXPECT_STREQ(e.what(),
                         "The order of the light must be from 0 (reflected off the drop) to 5");
        }
    }
}

// At the rainbow ray of k reflections, cos²α* = (n² − 1) ÷ (k(k + 2)), the ray inside meets the
// back at an angle whose s-reflectance is (k ÷ (k + 2))² for every index: there
// cos a ÷ (n·cos β) = 1 ÷ (k + 1). The p-reflectance is far smaller, so the bows are strongly
// polarised: (I_s − I_p) ÷ (I_s + I_p) = 0.924 for the primary, 0.807 for the secondary at
// n = 1.333 (the degrees of polarisation of the rainbow's literature).
TEST(FresnelPathLight, PolarisationAtTheRainbowRay) {
    std::mt19937_64 random(20270102);
    std::uniform_real_distribution<long double> indices(1.0001L, 2);
    numbers::NumberModelScope numberModel;
    for (int trial = 0; trial < 40; ++trial)
        for (int k = 1; k <= optics::kMaxOrder; ++k) {
            const long double n = trial == 0 ? 1.333L : indices(random);
            const long double height = std::sqrt(1 - (n * n - 1) / (k * (k + 2)));
            const optics::PathLight reflectance =
                optics::FresnelPathLight(numberModel, Extended(height), Extended(n), 0);
            const long double expected = std::pow(static_cast<long double>(k) / (k + 2), 2);
            // The height's rounding moves cos a = √(1 − b²) by about 1e-19 ÷ cos² a relative,
            // some 1e-16 where n is close to 1 and the rainbow ray grazes.
            EXPECT_LT(std::fabs(reflectance.s.value() - expected), 1e-15L)
                << "n " << static_cast<double>(n) << " k " << k;
        }
    const struct {
        int order;
        double degree;
    } bows[] = {{1, 0.924}, {2, 0.807}};
    for (const auto& bow : bows) {
        const long double n = 1.333L;
        const long double height = std::sqrt(1 - (n * n - 1) / (bow.order * (bow.order + 2)));
        const optics::PathLight light =
            optics::FresnelPathLight(numberModel, Extended(height), Extended(n), bow.order);
        const long double s = light.s.value(), p = light.p.value();
        EXPECT_NEAR(static_cast<double>((s - p) / (s + p)), bow.degree, 5e-4) << bow.order;
        EXPECT_EQ(light.of(optics::Polarisation::S).value(), s);
        EXPECT_EQ(light.of(optics::Polarisation::P).value(), p);
        EXPECT_EQ(light.of(optics::Polarisation::Unpolarised).value(), light.mean().value());
    }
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

// The light reflected off the drop leaves at twice its angle of incidence from the antisolar
// point, and lights the band between the bows that no light of one or two reflections reaches.
TEST(CountBundle, ReflectionOffTheDropLightsTheDarkBand) {
    optics::BundleCount bundle;
    bundle.dropRadius = passes::kStartUpRadius;
    bundle.rayCount = 3; // sin a = 1/6, 1/2, 5/6: 2a = 19.19, 60 and 112.89 degrees
    bundle.relativeIndex = Extended(kBandTable[0].relativeIndex());
    bundle.orders = {0};
    const optics::ExitHistogram three = countWhole(bundle, 7);
    for (const std::size_t bin : {2u, 8u, 16u})
        EXPECT_EQ(three.rays(bin), 1u) << bin;
    EXPECT_EQ(three.totalRays(), 3u);

    bundle.rayCount = 40000;
    bundle.orders = {0, 1, 2};
    const optics::ExitHistogram all = countWhole(bundle, 0.5L);
    bundle.orders = {1, 2};
    const optics::ExitHistogram bows = countWhole(bundle, 0.5L);
    const long double n = kBandTable[0].relativeIndex();
    const long double primary = rainbowRay(n, 1).skyRadius.value();
    const long double secondary = rainbowRay(n, 2).skyRadius.value();
    for (std::size_t bin = all.binOf(Extended(primary)) + 1; bin < all.binOf(Extended(secondary));
         ++bin) {
        EXPECT_EQ(bows.light(bin), 0) << bin;
        EXPECT_GT(all.light(bin), 0) << bin;
    }
    // The sphere weighs each ray by its height; the polarisations split the mean.
    bundle.orders = {1};
    bundle.weighting = optics::Weighting::Sphere;
    const optics::ExitHistogram sphere = countWhole(bundle, 0.5L);
    bundle.weighting = optics::Weighting::Slice;
    long double s = 0, p = 0, mean = 0, weighed = 0;
    std::array<long double, 2> atTheBow{};
    for (const auto polarisation : {optics::Polarisation::S, optics::Polarisation::P}) {
        bundle.polarisation = polarisation;
        const optics::ExitHistogram part = countWhole(bundle, 0.5L);
        const bool isS = polarisation == optics::Polarisation::S;
        for (std::size_t bin = 0; bin < part.binCount(); ++bin)
            (isS ? s : p) += part.light(bin);
        atTheBow[isS ? 0 : 1] = part.light(part.binOf(Extended(primary)));
    }
    bundle.polarisation = optics::Polarisation::Unpolarised;
    const optics::ExitHistogram slice = countWhole(bundle, 0.5L);
    for (std::size_t bin = 0; bin < slice.binCount(); ++bin) {
        mean += slice.light(bin);
        weighed += sphere.light(bin);
    }
    EXPECT_NEAR(mean, (s + p) / 2, 1e-12L * mean);
    EXPECT_GT(atTheBow[0], 10 * atTheBow[1]); // the bow is strongly polarised, its sky not
    EXPECT_LT(weighed, mean);
    EXPECT_GT(weighed, 0.5L * mean); // most of the primary's light enters high on the drop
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

namespace integrated {

constexpr long double kPi = 3.141592653589793238462643383279502884L;

// The light of a path of k reflections inside (k = 0: off the drop) at the angle of incidence a,
// by Fresnel's equations written out here apart from the optics, in long double.
long double fresnelLight(long double a, long double n, int k, optics::Polarisation polarisation) {
    const long double cosA = std::cos(a);
    const long double cosB = std::sqrt(1 - std::pow(std::sin(a) / n, 2));
    const long double rs = std::pow((cosA - n * cosB) / (cosA + n * cosB), 2);
    const long double rp = std::pow((n * cosA - cosB) / (n * cosA + cosB), 2);
    const auto path = [k](long double r) {
        return k == 0 ? r : (1 - r) * (1 - r) * std::pow(r, k);
    };
    switch (polarisation) {
    case optics::Polarisation::S:
        return path(rs);
    case optics::Polarisation::P:
        return path(rp);
    case optics::Polarisation::Unpolarised:
        break;
    }
    return (path(rs) + path(rp)) / 2;
}

// The whole light of the path over the heights, ∫ F·w db with w = 1 or b, by Simpson's rule over
// the angle of incidence in 2^16 steps: slow, and blind to where any ray leaves.
long double wholeLight(long double n, int k, optics::Polarisation polarisation,
                       optics::Weighting weighting) {
    constexpr int kSteps = 1 << 16;
    const long double h = kPi / 2 / kSteps;
    long double sum = 0;
    for (int i = 0; i <= kSteps; ++i) {
        const long double a = i * h;
        const long double f = fresnelLight(a, n, k, polarisation) * std::cos(a) *
                              (weighting == optics::Weighting::Sphere ? std::sin(a) : 1);
        sum += f * (i == 0 || i == kSteps ? 1 : i % 2 == 1 ? 4 : 2);
    }
    return sum * h / 3;
}

std::vector<long double> integrate(long double n, std::vector<int> orders,
                                   optics::Polarisation polarisation, optics::Weighting weighting,
                                   long double width) {
    numbers::NumberModelScope numberModel;
    return optics::IntegrateLight(numberModel, n, orders, polarisation, weighting,
                                  passes::kStartUpRadius, optics::ExitHistogram{Extended(width)});
}

// The light over all bins is the whole light of each order, whatever the bins: the heights at
// the bin edges cut the integral but lose none of it, and nothing is counted twice.
TEST(IntegrateLight, AllBinsTogetherHoldTheWholeLight) {
    const long double indices[] = {kBandTable[0].relativeIndex(), kBandTable[6].relativeIndex(),
                                   1.1L, 1.9L};
    for (const long double n : indices)
        for (int k = 0; k <= optics::kMaxOrder; ++k) {
            for (const auto& [polarisation, weighting] :
                 {std::pair{optics::Polarisation::S, optics::Weighting::Slice},
                  std::pair{optics::Polarisation::P, optics::Weighting::Sphere},
                  std::pair{optics::Polarisation::Unpolarised, optics::Weighting::Sphere}}) {
                SCOPED_TRACE(testing::Message()
                             << "n " << static_cast<double>(n) << " k " << k << " polarisation "
                             << static_cast<int>(polarisation) << " weighting "
                             << static_cast<int>(weighting));
                const long double whole = wholeLight(n, k, polarisation, weighting);
                for (const long double width : {0.1L, 7.3L}) {
                    const std::vector<long double> bins =
                        integrate(n, {k}, polarisation, weighting, width);
                    long double sum = 0;
                    for (const long double light : bins) {
                        EXPECT_GE(light, 0);
                        sum += light;
                    }
                    EXPECT_NEAR(sum, whole, 1e-12L * whole) << "width " << (double)width;
                }
            }
        }
    // Orders 0, 1 and 2 together are the sum of their own.
    const auto together = integrate(1.333L, {0, 1, 2}, optics::Polarisation::Unpolarised,
                                    optics::Weighting::Slice, 0.5L);
    long double sum = 0;
    for (const long double light : together)
        sum += light;
    long double whole = 0;
    for (const int order : {0, 1, 2})
        whole +=
            wholeLight(1.333L, order, optics::Polarisation::Unpolarised, optics::Weighting::Slice);
    EXPECT_NEAR(sum, whole, 1e-12L * whole);
}

// Each bin's light against the light of 10^7 rays counted into the same bins, each ray carrying
// 1 ÷ N of the heights: within 1e-4 of it where the counted bin holds 2·10^4 rays or more, and
// elsewhere within two of its rays' light, the counted bin's own granularity at its two edges.
// (The light of a ray is what the path carries, so a bin's count errs by up to a ray at each
// edge: below 5e-5 of 2·10^4 rays.)
// The bins of the caustics, where the rays crowd towards the rainbow ray, are left out: there
// the count cannot follow the light's root singularity.
TEST(IntegrateLight, EachBinAsTenMillionRaysCountIt) {
    struct Case {
        long double index;
        int order;
        optics::Polarisation polarisation;
        optics::Weighting weighting;
    };
    const Case cases[] = {
        {kBandTable[0].relativeIndex(), 0, optics::Polarisation::Unpolarised,
         optics::Weighting::Slice},
        {kBandTable[0].relativeIndex(), 1, optics::Polarisation::Unpolarised,
         optics::Weighting::Slice},
        // Not p for two reflections: its light nearly vanishes on one branch (near Brewster's
        // angle inside), where a bin's rays overstate how finely it is counted.
        {kBandTable[6].relativeIndex(), 2, optics::Polarisation::S, optics::Weighting::Slice},
        {1.5L, 1, optics::Polarisation::S, optics::Weighting::Sphere},
        {1.25L, 3, optics::Polarisation::Unpolarised, optics::Weighting::Slice},
    };
    constexpr std::uint64_t kRays = 10'000'000;
    constexpr long double kWidth = 1;
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message()
                     << "n " << static_cast<double>(test.index) << " order " << test.order);
        optics::BundleCount bundle;
        bundle.dropRadius = passes::kStartUpRadius;
        bundle.rayCount = kRays;
        bundle.relativeIndex = Extended(test.index);
        bundle.orders = {test.order};
        bundle.polarisation = test.polarisation;
        bundle.weighting = test.weighting;
        constexpr unsigned kParts = 6;
        std::vector<optics::ExitHistogram> parts(kParts, optics::ExitHistogram{Extended(kWidth)});
        std::vector<std::thread> threads;
        for (unsigned part = 0; part < kParts; ++part)
            threads.emplace_back([&, part] {
                numbers::NumberModelScope numberModel;
                optics::CountBundle(numberModel, bundle, kRays * part / kParts,
                                    kRays * (part + 1) / kParts, parts[part]);
            });
        for (std::thread& thread : threads)
            thread.join();
        optics::ExitHistogram counted{Extended(kWidth)};
        for (const optics::ExitHistogram& part : parts)
            counted.merge(part);
        const std::vector<long double> light =
            integrate(test.index, {test.order}, test.polarisation, test.weighting, kWidth);
        const std::size_t caustic =
            test.order == 0 ? counted.binCount()
                            : counted.binOf(rainbowRay(test.index, test.order).skyRadius);
        std::size_t compared = 0;
        for (std::size_t bin = 0; bin < counted.binCount(); ++bin) {
            if (bin == caustic)
                continue;
            const long double byCount = counted.light(bin) / kRays;
            const std::uint64_t rays = counted.rays(bin);
            // An empty bin: at most two rays' light, each at most 1 ÷ N.
            const long double tolerance = rays >= 20'000 ? 1e-4L * byCount
                                          : rays > 0     ? 2 * byCount / rays
                                                         : 2.0L / kRays;
            EXPECT_NEAR(light[bin], byCount, tolerance) << "bin " << bin << ", rays " << rays;
            compared += rays >= 20'000 ? 1 : 0;
        }
        EXPECT_GT(compared, 20u);
    }
}

} // namespace integrated
} // namespace

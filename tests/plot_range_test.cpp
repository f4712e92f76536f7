// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/plot_range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using passes::AxisSpan;
using passes::Bow;
using passes::PlotRange;

struct Shown {
    std::vector<passes::BandCurve> curves;
    std::vector<const passes::BandCurve*> shown;
};

// Every band's curve for each bow listed, as the plot shows them.
Shown allBands(std::vector<Bow> bows) {
    const numbers::NumberModelScope numberModel;
    const std::vector<std::size_t> bands{0, 1, 2, 3, 4, 5, 6};
    Shown shown;
    for (const Bow bow : bows)
        for (passes::BandCurve& curve :
             passes::ComputeBandCurves(numberModel, bands, bow, passes::CurveAngles()))
            shown.curves.push_back(std::move(curve));
    for (const passes::BandCurve& curve : shown.curves)
        shown.shown.push_back(&curve);
    return shown;
}

bool onATick(double value, double step) {
    return std::abs(value / step - std::round(value / step)) < 1e-9;
}

TEST(PlotRange, RoundTickSteps) {
    struct Case {
        double length;
        double step;
        int decimals;
    };
    for (const Case& c :
         {Case{45, 5, 0}, Case{90, 10, 0}, Case{180, 20, 0}, Case{70, 10, 0}, Case{18, 2, 0},
          Case{3.7, 0.5, 1}, Case{0.5, 0.05, 2}, Case{1, 0.1, 1}, Case{0.21, 0.05, 2}}) {
        EXPECT_DOUBLE_EQ(passes::RoundTickStep(c.length, 10), c.step) << c.length;
        EXPECT_EQ(passes::TickDecimals(c.step), c.decimals) << c.step;
    }
}

// The primary bows alone keep the plot they always had, 0 to 45 degrees.
TEST(PlotRange, FittedToThePrimaryBowsIsTheWholePrimaryCurve) {
    const Shown primary = allBands({Bow::Primary});
    const PlotRange range = PlotRange::fittedTo(primary.shown);
    EXPECT_EQ(range.incidence(), (AxisSpan{0, 90}));
    EXPECT_EQ(range.sky(), (AxisSpan{0, 45}));
    EXPECT_TRUE(range.isFitted());
    EXPECT_EQ(PlotRange::fittedTo({}).sky(), (AxisSpan{0, 45}));
}

// With the secondary bows the sky is no longer 0 to 180: every bow lies inside with room for its
// mark, the ends on ticks, and the top within reach of the highest secondary bow, so that the
// bows fill several times the share of the height that 0 to 180 leaves them.
TEST(PlotRange, FittedToTheSecondaryBowsKeepsThemApart) {
    for (const std::vector<Bow>& bows :
         {std::vector<Bow>{Bow::Secondary}, std::vector<Bow>{Bow::Primary, Bow::Secondary}}) {
        const Shown shown = allBands(bows);
        const PlotRange range = PlotRange::fittedTo(shown.shown);
        const AxisSpan sky = range.sky();
        double highestBow = 0;
        for (const passes::BandCurve* curve : shown.shown) {
            // The bow by its own search, not the fitted range's look-up of it.
            const numbers::NumberModelScope numberModel;
            const auto bow = static_cast<double>(
                passes::ComputeRainbowRay(numberModel, curve->band, curve->bow).skyAngle.value());
            highestBow = std::max(highestBow, bow);
            EXPECT_GE(bow - sky.low, 1);
            EXPECT_GE(sky.high - bow, 1);
        }
        EXPECT_TRUE(onATick(sky.low, range.skyTickStep()));
        EXPECT_TRUE(onATick(sky.high, range.skyTickStep()));
        EXPECT_LE(sky.high, highestBow + PlotRange::kSecondaryReach + 1 + range.skyTickStep());
        EXPECT_LE(sky.length(), 180.0 / 2.5) << bows.size();
        if (bows.size() == 2) {
            EXPECT_EQ(sky.low, 0); // the primary curves whole, as without the secondary
        }
    }
}

TEST(PlotRange, ZoomKeepsThePointUnderThePointerAndStopsAtItsLimits) {
    PlotRange range({0, 90}, {0, 45});
    range.zoom(3, 59.5, 42);
    const double shrink = std::pow(PlotRange::kZoomStep, 3);
    EXPECT_NEAR(range.incidence().length(), 90 / shrink, 1e-9);
    EXPECT_NEAR(range.sky().length(), 45 / shrink, 1e-9);
    // The anchor sits at the same fraction of each axis as before.
    EXPECT_NEAR((59.5 - range.incidence().low) / range.incidence().length(), 59.5 / 90, 1e-12);
    EXPECT_NEAR((42 - range.sky().low) / range.sky().length(), 42.0 / 45, 1e-12);
    EXPECT_FALSE(range.isFitted());
    range.zoom(-3, 59.5, 42);
    EXPECT_NEAR(range.sky().low, 0, 1e-9);
    EXPECT_NEAR(range.sky().high, 45, 1e-9);

    range.zoom(100, 30, 20);
    EXPECT_DOUBLE_EQ(range.incidence().length(), PlotRange::kLeastIncidence);
    EXPECT_DOUBLE_EQ(range.sky().length(), PlotRange::kLeastSky);
    range.zoom(-100, 30, 20);
    EXPECT_EQ(range.incidence(), PlotRange::kAllIncidence);
    EXPECT_EQ(range.sky(), PlotRange::kAllSky);
    range.fit();
    EXPECT_TRUE(range.isFitted());
    EXPECT_EQ(range.sky(), (AxisSpan{0, 45}));
}

TEST(PlotRange, PanMovesBySpansAndStopsAtTheEdges) {
    PlotRange range({0, 90}, {0, 45});
    range.zoom(2, 45, 22.5);
    const AxisSpan before = range.sky();
    range.pan(0, PlotRange::kPanStep);
    EXPECT_NEAR(range.sky().low, before.low + before.length() * PlotRange::kPanStep, 1e-9);
    EXPECT_NEAR(range.sky().length(), before.length(), 1e-9);
    for (int step = 0; step < 100; ++step)
        range.pan(-PlotRange::kPanStep, -PlotRange::kPanStep);
    EXPECT_DOUBLE_EQ(range.incidence().low, 0);
    EXPECT_DOUBLE_EQ(range.sky().low, 0);
    EXPECT_NEAR(range.sky().length(), before.length(), 1e-9);
    for (int step = 0; step < 100; ++step)
        range.pan(PlotRange::kPanStep, PlotRange::kPanStep);
    EXPECT_DOUBLE_EQ(range.incidence().high, 90);
    EXPECT_DOUBLE_EQ(range.sky().high, 180);
}

} // namespace

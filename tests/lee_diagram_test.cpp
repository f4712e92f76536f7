// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/lee_diagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/processor.h"

namespace {

// Columns of the diagram for a few radii, computed once for every test below.
class LeeDiagram : public testing::Test {
  protected:
    static constexpr double kRadii[] = {10, 15, 20, 25, 100, 150, 300, 500, 1000};

    static void SetUpTestSuite() {
        const std::vector<double> radii(std::begin(kRadii), std::end(kRadii));
        const passes::LeeIntensities intensities = passes::ComputeLeeIntensities(
            radii, passes::LeeWavelengths(), platform::processorCount());
        columns_ = new std::vector<passes::LeeColumn>;
        for (std::size_t radius = 0; radius < radii.size(); ++radius)
            columns_->push_back(passes::LeeColumnOf(intensities, radius));
    }
    static void TearDownTestSuite() { delete columns_; }

    static const passes::LeeColumn& column(double radiusUm) {
        return (*columns_)[std::find(std::begin(kRadii), std::end(kRadii), radiusUm) -
                           std::begin(kRadii)];
    }

    // The luminance over the angles, averaged over ±0.07° to take out the ripple that the
    // reflection from the drop's surface adds.
    static std::vector<double> smoothLuminance(const passes::LeeColumn& column) {
        std::vector<double> smooth(passes::kLeeAngles);
        for (std::size_t angle = 0; angle < passes::kLeeAngles; ++angle) {
            double sum = 0;
            int count = 0;
            for (std::size_t near = std::max<std::size_t>(angle, 7) - 7;
                 near <= std::min(angle + 7, passes::kLeeAngles - 1); ++near, ++count)
                sum += column.light[near].Y;
            smooth[angle] = sum / count;
        }
        return smooth;
    }

    static std::size_t brightest(const std::vector<double>& luminance) {
        return static_cast<std::size_t>(std::max_element(luminance.begin(), luminance.end()) -
                                        luminance.begin());
    }

    // The largest relative step (a − b)/(a + b) between neighbouring extrema of the luminance,
    // from `first` up to `end` (angle indices): how well fringes there stand out.
    static double fringeContrast(const std::vector<double>& luminance, std::size_t first,
                                 std::size_t end) {
        std::vector<double> extrema;
        for (std::size_t a = first + 1; a + 1 < end; ++a)
            if ((luminance[a] - luminance[a - 1]) * (luminance[a + 1] - luminance[a]) <= 0)
                extrema.push_back(luminance[a]);
        double contrast = 0;
        for (std::size_t e = 1; e < extrema.size(); ++e)
            contrast = std::max(contrast, std::abs(extrema[e] - extrema[e - 1]) /
                                              (extrema[e] + extrema[e - 1]));
        return contrast;
    }

    static std::vector<passes::LeeColumn>* columns_;
};

std::vector<passes::LeeColumn>* LeeDiagram::columns_ = nullptr;

std::size_t angleIndex(double degrees) {
    return static_cast<std::size_t>(std::lround((degrees - passes::kLeeFirstAngle) /
                                                (passes::kLeeLastAngle - passes::kLeeFirstAngle) *
                                                (passes::kLeeAngles - 1)));
}

TEST(LeeIntensities, TheSameOnAnyNumberOfThreads) {
    const std::vector<double> radii = {12, 230, 900};
    const std::vector<double> nm = {380, 555, 780};
    const passes::LeeIntensities one = passes::ComputeLeeIntensities(radii, nm, 1);
    const passes::LeeIntensities five = passes::ComputeLeeIntensities(radii, nm, 5);
    for (std::size_t r = 0; r < radii.size(); ++r)
        for (std::size_t w = 0; w < nm.size(); ++w)
            for (std::size_t a = 0; a < passes::kLeeAngles; ++a)
                ASSERT_EQ(one.at(r, w, a), five.at(r, w, a)) << r << " " << w << " " << a;
}

TEST_F(LeeDiagram, EachColumnIsNormalisedToItsBrightestAngle) {
    for (const double radius : kRadii) {
        double largest = 0;
        for (const colour::Xyz& light : column(radius).light)
            largest = std::max(largest, light.Y);
        EXPECT_DOUBLE_EQ(largest, 1) << radius << " µm";
    }
}

TEST_F(LeeDiagram, TheFogbowIsWhite) {
    // The brightest light of drops below 30 µm lies within 0.025 of D65's white in chromaticity;
    // that of drops from 0.3 mm is coloured, more than 0.1 from it.
    const auto distanceFromWhite = [](const colour::Xyz& light) {
        const double sum = light.X + light.Y + light.Z;
        return std::hypot(light.X / sum - 0.3127, light.Y / sum - 0.3290);
    };
    for (const double radius : {10.0, 15.0, 20.0, 25.0}) {
        const passes::LeeColumn& c = column(radius);
        EXPECT_LT(distanceFromWhite(c.light[brightest(smoothLuminance(c))]), 0.025) << radius;
    }
    for (const double radius : {300.0, 500.0, 1000.0}) {
        const passes::LeeColumn& c = column(radius);
        EXPECT_GT(distanceFromWhite(c.light[brightest(smoothLuminance(c))]), 0.1) << radius;
    }
}

TEST_F(LeeDiagram, LargeDropsAreBrightestNearTheGeometricBow) {
    for (const double radius : {500.0, 1000.0}) {
        const double at = passes::LeeAngleDegrees(brightest(smoothLuminance(column(radius))));
        EXPECT_GE(at, 41) << radius;
        EXPECT_LE(at, 42) << radius;
    }
    // The fogbow's broad maximum lies well inside the rainbow's.
    EXPECT_LT(passes::LeeAngleDegrees(brightest(smoothLuminance(column(20)))), 40);
}

TEST_F(LeeDiagram, SupernumerariesAreWideInSmallDropsAndFadeInLargeOnes) {
    // From 1.5° inside the bow's maximum down to 36°: fringes that stand out in drops of 100 and
    // 150 µm, hardly any in drops of 1 mm, where the colours' fringes no longer coincide.
    for (const double radius : {100.0, 150.0, 1000.0}) {
        const std::vector<double> luminance = smoothLuminance(column(radius));
        const double peak = passes::LeeAngleDegrees(brightest(luminance));
        const double contrast = fringeContrast(luminance, angleIndex(36), angleIndex(peak - 1.5));
        if (radius < 200)
            EXPECT_GT(contrast, 0.3) << radius;
        else
            EXPECT_LT(contrast, 0.15) << radius;
    }
    // The first dark fringe inside the bow of a 100 µm drop is more than half a degree from the
    // maximum, ten times as near in a drop of 1 mm.
    const auto firstMinimum = [](const std::vector<double>& luminance) {
        std::size_t a = brightest(luminance);
        while (a > 0 && luminance[a - 1] < luminance[a])
            --a;
        return passes::LeeAngleDegrees(brightest(luminance)) - passes::LeeAngleDegrees(a);
    };
    EXPECT_GT(firstMinimum(smoothLuminance(column(100))), 0.5);
    EXPECT_LT(firstMinimum(smoothLuminance(column(1000))), 0.3);
}

} // namespace

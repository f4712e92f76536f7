// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/deviation_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "numbers/text_conversion.h"
#include "optics/band_table.h"

namespace {

// Geometric optics in closed form, with the C library's long double functions: a ray entering
// at α and refracted to β = asin(sin α / n) leaves after one reflection 4β − 2α from the
// antisolar point.
long double primaryClosedForm(long double alphaDegrees, long double n) {
    const long double alpha = alphaDegrees * std::numbers::pi_v<long double> / 180;
    const long double beta = std::asin(std::sin(alpha) / n);
    return (4 * beta - 2 * alpha) * 180 / std::numbers::pi_v<long double>;
}

TEST(DeviationCurve, PrimaryFollowsGeometricOptics) {
    const numbers::NumberModelScope numberModel;
    for (std::size_t band = 0; band < optics::kBandCount; ++band) {
        const long double n = optics::kBandTable[band].relativeIndex();
        const passes::BandCurve curve = passes::ComputeBandCurve(
            numberModel, band, passes::Bow::Primary, passes::CurveAngles());
        for (const passes::CurvePoint& point : curve.points) {
            if (!point.skyAngle)
                continue;
            EXPECT_NEAR(static_cast<double>(point.skyAngle->value()),
                        static_cast<double>(primaryClosedForm(point.incidenceAngle.value(), n)),
                        1e-9)
                << optics::kBandTable[band].key << ' ' << point.angleText;
        }
    }
}

// After two reflections the ray is turned through D = 360 + 2α − 6β, which lies between 180
// and 360 degrees here, so it is seen D − 180 from the antisolar point.
long double secondaryClosedForm(long double alphaDegrees, long double n) {
    const long double alpha = alphaDegrees * std::numbers::pi_v<long double> / 180;
    const long double beta = std::asin(std::sin(alpha) / n);
    return 180 + (2 * alpha - 6 * beta) * 180 / std::numbers::pi_v<long double>;
}

TEST(DeviationCurve, SecondaryFollowsGeometricOptics) {
    const numbers::NumberModelScope numberModel;
    for (std::size_t band = 0; band < optics::kBandCount; ++band) {
        const long double n = optics::kBandTable[band].relativeIndex();
        const passes::BandCurve curve = passes::ComputeBandCurve(
            numberModel, band, passes::Bow::Secondary, passes::CurveAngles());
        std::size_t traced = 0;
        for (const passes::CurvePoint& point : curve.points) {
            if (!point.skyAngle)
                continue;
            ++traced;
            EXPECT_NEAR(static_cast<double>(point.skyAngle->value()),
                        static_cast<double>(secondaryClosedForm(point.incidenceAngle.value(), n)),
                        1e-9)
                << optics::kBandTable[band].key << ' ' << point.angleText;
        }
        EXPECT_GE(traced, 450u);
        const passes::RainbowRayMark mark =
            passes::ComputeRainbowRay(numberModel, band, passes::Bow::Secondary);
        // Stationary deviation after two reflections: cos²α* = (n² − 1) / 8.
        const long double expected =
            std::acos(std::sqrt((n * n - 1) / 8)) * 180 / std::numbers::pi_v<long double>;
        EXPECT_NEAR(static_cast<double>(mark.incidenceAngle.value()), static_cast<double>(expected),
                    1e-6);
        EXPECT_NEAR(static_cast<double>(mark.skyAngle.value()),
                    static_cast<double>(secondaryClosedForm(expected, n)), 1e-9);
    }
}

TEST(DeviationCurve, SecondaryOfRossoAtTheStartUpDrop) {
    // Geometric optics after two reflections, n = 1.331 / 1.000292: cos²α* = (n² − 1) / 8, and
    // the bow 180 + 2α* − 6β* from the antisolar point.
    const numbers::NumberModelScope numberModel;
    const double n = 1.331 / 1.000292;
    const double alpha = std::acos(std::sqrt((n * n - 1) / 8));
    const double beta = std::asin(std::sin(alpha) / n);
    const passes::RainbowRayMark mark =
        passes::ComputeRainbowRay(numberModel, 0, passes::Bow::Secondary);
    EXPECT_NEAR(static_cast<double>(mark.incidenceAngle.value()), alpha * 180 / std::numbers::pi,
                1e-6);
    EXPECT_NEAR(static_cast<double>(mark.skyAngle.value()),
                180 + (2 * alpha - 6 * beta) * 180 / std::numbers::pi, 1e-6);
    // The ray at 60°, as the curve window marks the band's current ray on the secondary's curve.
    const passes::CurvePoint sixty =
        passes::CurvePointAt(numberModel, 0, passes::Bow::Secondary, "60", '.', {});
    ASSERT_TRUE(sixty.skyAngle);
    const double at60 = std::asin(std::sin(std::numbers::pi / 3) / n);
    EXPECT_NEAR(static_cast<double>(sixty.skyAngle->value()),
                180 + (2 * std::numbers::pi / 3 - 6 * at60) * 180 / std::numbers::pi, 1e-9);
}

TEST(DeviationCurve, BandsTogetherAsEachAlone) {
    // The entry traced once for every band changes no band's values or failures.
    const numbers::NumberModelScope numberModel;
    const std::size_t bands[] = {6, 0, 3};
    for (const passes::Bow bow : {passes::Bow::Primary, passes::Bow::Secondary})
        for (const passes::CurveDrop drop :
             {passes::CurveDrop{}, passes::CurveDrop{0, 560}, passes::CurveDrop{150, 2000000000}}) {
            const std::vector<passes::BandCurve> together =
                passes::ComputeBandCurves(numberModel, bands, bow, passes::CurveAngles(), drop);
            ASSERT_EQ(together.size(), 3u);
            for (std::size_t i = 0; i < 3; ++i) {
                const passes::BandCurve alone = passes::ComputeBandCurve(
                    numberModel, bands[i], bow, passes::CurveAngles(), drop);
                EXPECT_EQ(together[i].band, bands[i]);
                ASSERT_EQ(together[i].points.size(), alone.points.size());
                for (std::size_t p = 0; p < alone.points.size(); ++p) {
                    const passes::CurvePoint& a = together[i].points[p];
                    const passes::CurvePoint& b = alone.points[p];
                    EXPECT_EQ(a.angleText, passes::CurveAngles().text(p));
                    // A point has both angles, or neither and the failure that ends its ray.
                    ASSERT_EQ(a.skyAngle.has_value(), a.exitAngle.has_value()) << a.angleText;
                    EXPECT_EQ(a.failure.empty(), a.exitAngle.has_value()) << a.angleText;
                    ASSERT_EQ(a.skyAngle.has_value(), b.skyAngle.has_value()) << b.angleText;
                    if (a.skyAngle) {
                        EXPECT_EQ(a.skyAngle->value(), b.skyAngle->value()) << b.angleText;
                    }
                    EXPECT_EQ(a.failure, b.failure);
                }
            }
        }
}

TEST(DeviationCurve, OnlyTheAngleZeroFailsAtTheStartUpDrop) {
    // At normal incidence the ray runs along the axis and the pass divides by zero; every other
    // angle of the grid traces.
    const numbers::NumberModelScope numberModel;
    const passes::BandCurve curve =
        passes::ComputeBandCurve(numberModel, 0, passes::Bow::Primary, passes::CurveAngles());
    ASSERT_EQ(curve.points.size(), 451u);
    EXPECT_FALSE(curve.points.front().skyAngle);
    EXPECT_EQ(curve.points.front().failure, "Floating point division by zero");
    for (std::size_t i = 1; i < curve.points.size(); ++i)
        EXPECT_TRUE(curve.points[i].skyAngle) << curve.points[i].angleText;
    EXPECT_EQ(curve.points.back().angleText, "90");
}

TEST(DeviationCurve, PointAtATypedAngle) {
    const numbers::NumberModelScope numberModel;
    // The pass's value label for Rosso at 60 with the start-up texts.
    const passes::CurvePoint sixty =
        passes::CurvePointAt(numberModel, 0, passes::Bow::Primary, "60", '.', {});
    ASSERT_TRUE(sixty.exitAngle);
    EXPECT_EQ(numbers::RealToText(*sixty.exitAngle, '.'), "0.370203359774673");
    const passes::CurvePoint comma =
        passes::CurvePointAt(numberModel, 0, passes::Bow::Primary, "60,5", ',', {});
    ASSERT_TRUE(comma.exitAngle);
    EXPECT_EQ(static_cast<double>(comma.incidenceAngle.value()), 60.5);
    // Text that does not read fails as the pass's conversion does.
    const passes::CurvePoint point =
        passes::CurvePointAt(numberModel, 0, passes::Bow::Primary, "60.5", ',', {});
    EXPECT_FALSE(point.skyAngle);
    EXPECT_EQ(point.failure, "'60.5' is not a valid floating point value");
}

TEST(DeviationCurve, RainbowRayWhereTheCurveIsFlat) {
    const numbers::NumberModelScope numberModel;
    for (std::size_t band = 0; band < optics::kBandCount; ++band) {
        const long double n = optics::kBandTable[band].relativeIndex();
        const passes::RainbowRayMark mark =
            passes::ComputeRainbowRay(numberModel, band, passes::Bow::Primary);
        // Stationary deviation after one reflection: cos²α* = (n² − 1) / 3.
        const long double expected =
            std::acos(std::sqrt((n * n - 1) / 3)) * 180 / std::numbers::pi_v<long double>;
        EXPECT_NEAR(static_cast<double>(mark.incidenceAngle.value()), static_cast<double>(expected),
                    1e-6);
        EXPECT_NEAR(static_cast<double>(mark.skyAngle.value()),
                    static_cast<double>(primaryClosedForm(expected, n)), 1e-9);
    }
}

} // namespace

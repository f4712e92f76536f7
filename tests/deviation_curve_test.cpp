// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/deviation_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "numbers/text_conversion.h"
#include "optics/band_table.h"
#include "passes/exit_angle_table.h"

namespace {

using Row = std::vector<std::string>;

// The fields of one CSV row, quotes taken off.
Row csvFields(const std::string& line) {
    Row fields(1);
    bool quoted = false;
    for (const char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// The headless sweep over the same angles, every band ticked: the cells a recompute pass at
// each angle would write, one row per angle.
std::vector<Row> sweepRows(const numbers::DecimalSteps& angles, const std::string& radius,
                           std::int32_t pictureWidth) {
    passes::ExitAngleTableSettings settings;
    settings.radius = radius;
    settings.ticked.fill(true);
    settings.pictureWidth = pictureWidth;
    std::string table;
    passes::WriteExitAngleTable(angles, settings, [&](std::string_view piece) { table += piece; });
    std::vector<Row> rows;
    std::istringstream lines(table);
    std::string line;
    std::getline(lines, line); // the header
    while (std::getline(lines, line)) {
        line.pop_back(); // CR
        rows.push_back(csvFields(line));
    }
    return rows;
}

struct DropCase {
    const char* name;
    passes::CurveDrop drop;
};

class DeviationCurveAgainstSweep : public testing::TestWithParam<DropCase> {};

// The start-up drop; a radius whose square is zero, so that every angle fails; and a picture so
// wide that a stroke's columns fail at one more angle.
INSTANTIATE_TEST_SUITE_P(Drops, DeviationCurveAgainstSweep,
                         testing::Values(DropCase{"startUp", {150, 560}},
                                         DropCase{"zeroRadius", {0, 560}},
                                         DropCase{"widePicture", {150, 2000000000}}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_P(DeviationCurveAgainstSweep, SameValuesAndFailuresAsTheSweepsCells) {
    const passes::CurveDrop drop = GetParam().drop;
    const numbers::DecimalSteps& angles = passes::CurveAngles();
    const std::vector<Row> rows = sweepRows(angles, std::to_string(drop.radius), drop.pictureWidth);
    ASSERT_EQ(rows.size(), angles.count());
    const numbers::NumberModelScope numberModel;
    for (std::size_t band = 0; band < optics::kBandCount; ++band) {
        const passes::BandCurve curve =
            passes::ComputeBandCurve(numberModel, band, passes::Bow::Primary, angles, drop);
        ASSERT_EQ(curve.points.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const passes::CurvePoint& point = curve.points[i];
            const std::string& cell = rows[i][band + 1];
            ASSERT_EQ(point.angleText, rows[i][0]);
            if (point.exitAngle)
                EXPECT_EQ(numbers::RealToText(*point.exitAngle, '.'), cell) << point.angleText;
            else
                EXPECT_EQ(point.failure, cell) << point.angleText;
            EXPECT_EQ(point.skyAngle.has_value(), point.exitAngle.has_value());
        }
    }
}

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

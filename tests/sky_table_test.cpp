// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sky's colour around the antisolar point: its table as written, the same on any number of
// threads, and the bows where an independent computation of the same model puts them.

#include "passes/sky_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

using passes::SkySettings;

std::string table(const SkySettings& settings, const numbers::DecimalSteps& angles) {
    std::string out;
    passes::WriteSkyTable(settings, angles, [&](std::string_view piece) { out += piece; });
    return out;
}

// The angle of the brightest row.
long double peakOf(const SkySettings& settings, const numbers::DecimalSteps& angles) {
    const std::vector<colour::Xyz> sky = passes::SkyColours(settings, angles);
    std::size_t brightest = 0;
    for (std::size_t row = 0; row < sky.size(); ++row)
        if (sky[row].Y > sky[brightest].Y)
            brightest = row;
    return std::stold(angles.text(brightest));
}

TEST(SkyTable, RowsAsWrittenAndTheSameOnAnyThreads) {
    SkySettings settings;
    settings.orders = {0, 1, 2};
    const numbers::DecimalSteps angles("40", "52", "0.25", '.');
    const std::string one = table(settings, angles);
    std::istringstream lines(one);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "angle,X,Y,Z,x,y,R,G,B\r");
    std::size_t rows = 0;
    for (; std::getline(lines, line); ++rows) {
        EXPECT_EQ(line.back(), '\r');
        EXPECT_EQ(std::count(line.begin(), line.end(), ','), 8) << line;
    }
    EXPECT_EQ(rows, angles.count());
    EXPECT_NE(one.find("\r\n40,"), std::string::npos);
    EXPECT_NE(one.find("\r\n52,"), std::string::npos);
    for (const unsigned jobs : {3u, 8u}) {
        settings.jobs = jobs;
        EXPECT_TRUE(table(settings, angles) == one) << jobs << " threads";
    }
}

// The reference figures come from an independent computation of the same model, done by hand
// apart from the program: numpy counting 4·10^6 rays of each wavelength of 380 … 780 nm into
// rings of 0.002 degrees, water's index by IAPWS R9-97 at IAPWS-95's density (python-iapws),
// the CIE tables of colord-data, and the sun's kernel convolved numerically. It puts the
// primary's luminance peak at 41.733 degrees for 20 °C, at 41.587 for 0 °C and 41.886 for 30 °C.
TEST(SkyTable, ThePrimaryWhereAnIndependentComputationPutsIt) {
    SkySettings settings;
    settings.jobs = 4;
    const numbers::DecimalSteps angles("40", "43", "0.001", '.');
    EXPECT_NEAR(peakOf(settings, angles), 41.733L, 0.03L);
    // Warm water is less dense and bends less: 0 → 30 °C moves the bow outward by 0.30 degrees.
    settings.temperatureC = 0;
    const long double cold = peakOf(settings, angles);
    settings.temperatureC = 30;
    const long double warm = peakOf(settings, angles);
    EXPECT_NEAR(warm - cold, 41.886L - 41.587L, 0.01L);
}

TEST(SkyTable, TheBowsColoursAsAnIndependentComputationGivesThem) {
    SkySettings settings;
    settings.jobs = 4;
    const numbers::DecimalSteps angles("41", "42.4", "0.2", '.');
    const std::vector<colour::Xyz> sky = passes::SkyColours(settings, angles);
    // The whitish inside, the green, the saturated outer red (chromaticities from the
    // computation above).
    const struct {
        std::size_t row;
        double x;
        double y;
    } expected[] = {
        {0, 0.2533, 0.2463}, {2, 0.2943, 0.4159}, {5, 0.5425, 0.4552}, {7, 0.7073, 0.2926}};
    for (const auto& point : expected) {
        SCOPED_TRACE(angles.text(point.row));
        const std::optional<colour::Chromaticity> xy = colour::chromaticity(sky[point.row]);
        ASSERT_TRUE(xy);
        EXPECT_NEAR(xy->x, point.x, 0.01);
        EXPECT_NEAR(xy->y, point.y, 0.01);
    }
}

// No light of one or two reflections reaches the band between the bows, beyond the sun's disc
// on either side; the light reflected off the drop lights it. The sun's disc spreads the bow's
// sharp edge over its 0.53 degrees, where a point sun leaves it sharp.
TEST(SkyTable, TheDarkBandAndTheSunsDisc) {
    SkySettings settings;
    settings.jobs = 4;
    const numbers::DecimalSteps angles("42", "49", "0.5", '.');
    const std::vector<colour::Xyz> bows = passes::SkyColours(settings, angles);
    settings.orders = {0, 1, 2};
    const std::vector<colour::Xyz> lit = passes::SkyColours(settings, angles);
    for (std::size_t row = 2; row < angles.count(); ++row) { // 43 … 49 degrees
        SCOPED_TRACE(angles.text(row));
        EXPECT_EQ(bows[row].Y, 0);
        EXPECT_GT(lit[row].Y, 0);
        EXPECT_TRUE(colour::chromaticity(lit[row]));
        EXPECT_FALSE(colour::chromaticity(bows[row]));
    }
    settings.orders = {1};
    const numbers::DecimalSteps edge("42.3", "43.3", "0.05", '.');
    const std::vector<colour::Xyz> disc = passes::SkyColours(settings, edge);
    settings.sun = passes::SunShape::Point;
    const std::vector<colour::Xyz> point = passes::SkyColours(settings, edge);
    // Past the reddest bow a point sun leaves the sky dark, and the disc lights it for some
    // 0.265 degrees more.
    std::size_t darkByPoint = 0, litByDisc = 0;
    for (std::size_t row = 0; row < edge.count(); ++row)
        if (point[row].Y == 0) {
            ++darkByPoint;
            litByDisc += disc[row].Y > 0 ? 1 : 0;
        }
    EXPECT_GE(darkByPoint, 8u);
    EXPECT_GE(litByDisc, 3u);
    EXPECT_LE(litByDisc, 6u);
    EXPECT_EQ(disc.back().Y, 0);
}

TEST(SkyTable, TheIndexOutsideItsTemperaturesFails) {
    SkySettings settings;
    settings.temperatureC = 41;
    const numbers::DecimalSteps angles("40", "43", "1", '.');
    bool written = false;
    EXPECT_THROW(passes::WriteSkyTable(settings, angles, [&](std::string_view) { written = true; }),
                 std::out_of_range);
    EXPECT_FALSE(written);
}

} // namespace

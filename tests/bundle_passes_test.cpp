// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The bundle's histogram as a table: its bins and columns, the same bytes on any number of
// threads, and the bows where geometric optics puts them.

#include "passes/bundle_passes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "numbers/text_conversion.h"
#include "optics/band_table.h"

namespace {

using passes::ExitHistogramSettings;

std::string histogram(const ExitHistogramSettings& settings) {
    std::string out;
    passes::WriteExitHistogram(settings, [&](std::string_view piece) { out += piece; });
    return out;
}

ExitHistogramSettings sevenBands(std::uint64_t rays, std::vector<int> orders, long double width) {
    ExitHistogramSettings settings;
    settings.columns = passes::BandColumns({true, true, true, true, true, true, true});
    settings.rayCount = rays;
    settings.orders = std::move(orders);
    settings.binWidth = width;
    return settings;
}

// The rows of the table, each split at its commas (no field here holds one).
std::vector<std::vector<std::string>> rows(const std::string& csv) {
    std::vector<std::vector<std::string>> table;
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.back(), '\r');
        line.pop_back();
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string field; std::getline(cells, field, ',');)
            fields.push_back(field);
        table.push_back(fields);
    }
    return table;
}

TEST(ExitHistogramTable, BinsAndColumnsAsWritten) {
    ExitHistogramSettings settings;
    settings.columns = {{"1.5", 1.5L}, {"Rosso", optics::kBandTable[0].relativeIndex()}};
    settings.rayCount = 9000;
    settings.orders = {1, 2};
    settings.binWidth = 50;
    const auto table = rows(histogram(settings));
    ASSERT_EQ(table.size(), 5u);
    EXPECT_EQ(table[0], (std::vector<std::string>{"from", "to", "1.5_rays", "1.5_light",
                                                  "Rosso_rays", "Rosso_light"}));
    // Bins of 50 degrees: the last one ends at 180.
    EXPECT_EQ(table[1][0] + " " + table[1][1], "0 50");
    EXPECT_EQ(table[4][0] + " " + table[4][1], "150 180");
    for (const std::size_t rays : {2u, 4u}) {
        long long total = 0;
        long double light = 0;
        for (std::size_t bin = 1; bin < table.size(); ++bin) {
            total += std::stoll(table[bin][rays]);
            light += std::stold(table[bin][rays + 1]);
        }
        // Every ray once for each order; never more light than sunlight.
        EXPECT_EQ(total, 2 * 9000);
        EXPECT_GT(light, 0);
        EXPECT_LT(light, 9000);
    }
    // The decimal comma quotes every field that holds one.
    settings.columns[0].key = "1,5";
    settings.separator = ',';
    settings.binWidth = 0.5;
    const std::string header =
        "from,to,\"1,5_rays\",\"1,5_light\",Rosso_rays,Rosso_light\r\n0,\"0,5\",";
    EXPECT_EQ(histogram(settings).substr(0, header.size()), header);
    // A quote as the separator: the field quoted and its quote doubled.
    settings.separator = '"';
    const std::string quoted = histogram(settings);
    EXPECT_NE(quoted.find("\r\n0,\"0\"\"5\","), std::string::npos) << quoted.substr(0, 80);
}

TEST(ExitHistogramTable, SameBytesForAnyNumberOfThreads) {
    // A count that is no multiple of the pieces', both bows, and bins of an awkward width.
    ExitHistogramSettings settings = sevenBands(40'007, {1, 2}, 0.3L);
    const std::string oneThread = histogram(settings);
    for (const unsigned jobs : {2u, 3u, 8u, 13u}) {
        settings.jobs = jobs;
        EXPECT_TRUE(histogram(settings) == oneThread) << jobs << " threads";
    }
}

// The sky radius of the rainbow ray of k reflections by geometric optics: cos²α* =
// (n² − 1) / (k(k + 2)), D = 2(α* − β*) + k(180° − 2β*), the radius |D − 180°| (mod 360°).
long double bowRadius(long double n, int k) {
    const long double alpha = std::acos(std::sqrt((n * n - 1) / (k * (k + 2))));
    const long double beta = std::asin(std::sin(alpha) / n);
    const long double deviation =
        (2 * (alpha - beta) + k * (std::numbers::pi_v<long double> - 2 * beta)) * 180 /
        std::numbers::pi_v<long double>;
    return std::fabs(std::remainder(deviation - 180, 360.0L));
}

TEST(ExitHistogramTable, BrightestAtEachBow) {
    // The rays bunch towards the bow as 1 / √(distance), so the bin that holds the bow is the
    // brightest when the bow lies well inside it: bins about a degree wide, the bow in the middle
    // of one.
    for (const int order : {1, 2}) {
        for (std::size_t band = 0; band < optics::kBandCount; ++band) {
            SCOPED_TRACE(testing::Message() << optics::kBandTable[band].key << " order " << order);
            ExitHistogramSettings settings;
            settings.columns = {{"n", optics::kBandTable[band].relativeIndex()}};
            settings.rayCount = 100'000;
            settings.orders = {order};
            settings.jobs = 8;
            const long double bow = bowRadius(settings.columns[0].relativeIndex, order);
            settings.binWidth = bow / (std::floor(bow) + 0.5L);
            const auto table = rows(histogram(settings));
            std::size_t brightest = 1;
            for (std::size_t bin = 1; bin < table.size(); ++bin)
                if (std::stold(table[bin][3]) > std::stold(table[brightest][3]))
                    brightest = bin;
            EXPECT_EQ(brightest - 1, static_cast<std::size_t>(std::floor(bow)));
        }
    }
}

TEST(ExitHistogramTable, DarkBetweenTheTwoBows) {
    const auto table = rows(histogram(sevenBands(200'000, {1, 2}, 0.1L)));
    for (std::size_t band = 0; band < optics::kBandCount; ++band) {
        SCOPED_TRACE(optics::kBandTable[band].key);
        const long double n = optics::kBandTable[band].relativeIndex();
        const long double primary = bowRadius(n, 1), secondary = bowRadius(n, 2);
        long double dark = 0, lit = 0;
        for (std::size_t bin = 1; bin < table.size(); ++bin) {
            const long double from = std::stold(table[bin][0]), to = std::stold(table[bin][1]);
            const long double value = std::stold(table[bin][3 + 2 * band]);
            if (from > primary && to < secondary)
                dark += value;
            if (to <= primary || from >= secondary)
                lit += value;
        }
        EXPECT_EQ(dark, 0);
        EXPECT_GT(lit, 0);
    }
}

TEST(ExitHistogramTable, AFailingRayWritesNothing) {
    ExitHistogramSettings settings = sevenBands(100, {1}, 1);
    settings.radius = "0"; // the drop's circle has no points to meet
    bool written = false;
    EXPECT_THROW(passes::WriteExitHistogram(settings, [&](std::string_view) { written = true; }),
                 numbers::EInvalidOp);
    settings.radius = "x";
    EXPECT_THROW(passes::WriteExitHistogram(settings, [&](std::string_view) { written = true; }),
                 numbers::EConvertError);
    EXPECT_FALSE(written);
}

} // namespace

namespace {

// The integrated table has no rays to count; for the sphere each bin holds its light per
// steradian, so that the light times each ring's solid angle, 2π·(cos from − cos to), sums to
// the light that leaves, the same counted as integrated.
TEST(ExitHistogramTable, IntegratedAndPerSolidAngle) {
    ExitHistogramSettings settings;
    settings.columns = {{"n", optics::kBandTable[3].relativeIndex()}};
    settings.orders = {0, 1, 2};
    settings.binWidth = 0.5L;
    settings.weighting = optics::Weighting::Sphere;
    settings.integrated = true;
    const auto integrated = rows(histogram(settings));
    settings.integrated = false;
    settings.rayCount = 200'000;
    settings.jobs = 4;
    const auto counted = rows(histogram(settings));
    ASSERT_EQ(integrated.size(), 361u);
    ASSERT_EQ(counted.size(), 361u);
    EXPECT_EQ(integrated[0], (std::vector<std::string>{"from", "to", "n_light"}));
    EXPECT_EQ(counted[0], (std::vector<std::string>{"from", "to", "n_rays", "n_light"}));
    constexpr long double kDegree = std::numbers::pi_v<long double> / 180;
    long double fromIntegrated = 0, fromCounted = 0;
    for (std::size_t bin = 1; bin < integrated.size(); ++bin) {
        const long double ring = 2 * std::numbers::pi_v<long double> *
                                 (std::cos(std::stold(integrated[bin][0]) * kDegree) -
                                  std::cos(std::stold(integrated[bin][1]) * kDegree));
        fromIntegrated += std::stold(integrated[bin][2]) * ring;
        fromCounted += std::stold(counted[bin][3]) * ring;
    }
    EXPECT_NEAR(fromIntegrated, fromCounted, 1e-5L * fromCounted);
    // Of the light b·db on the drop, ½ in all, the reflection off the drop (about 6.6 %, the
    // sphere's mean reflectance) and one and two reflections inside send out some 11 %.
    EXPECT_GT(fromIntegrated / 0.5L, 0.10L);
    EXPECT_LT(fromIntegrated / 0.5L, 0.12L);
}

} // namespace

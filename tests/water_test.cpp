// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "water/water.h"

#include <gtest/gtest.h>

#include "optics/band_table.h"
#include "optics/rainbow_ray.h"
#include "passes/start_up.h"

namespace {

using numbers::Extended;

long double relativeIndex(long double nm) {
    numbers::NumberModelScope numberModel;
    return water::WaterRelativeIndex(numberModel, Extended(nm)).value();
}

long double bow(long double nm, int order) {
    numbers::NumberModelScope numberModel;
    return optics::RainbowRay(numberModel, water::WaterRelativeIndex(numberModel, Extended(nm)),
                              order, passes::kStartUpRadius)
        .skyRadius.value();
}

TEST(WaterRelativeIndex, PublishedIndexAtTheHeliumLine) {
    // Daimon and Masumura give n = 1.3334 for 20 °C at the helium d line, 587.6 nm.
    EXPECT_NEAR(relativeIndex(587.6L) * water::kAirIndex, 1.3334L, 5e-5L);
}

TEST(WaterRelativeIndex, BowsOfWaterByWavelength) {
    // Reference figures for water at 20 °C relative to air: the index at the sodium line and
    // the primary and secondary bows' radii at three wavelengths, each to 0.005°.
    EXPECT_NEAR(relativeIndex(589.3L), 1.33296L, 5e-6L);
    struct Row {
        long double nm;
        long double primary;
        long double secondary;
    };
    const Row rows[] = {
        {589.3L, 42.084L, 50.880L},
        {400, 40.623L, 53.520L},
        {700, 42.497L, 50.135L},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<double>(row.nm));
        EXPECT_NEAR(bow(row.nm, 1), row.primary, 0.005L);
        EXPECT_NEAR(bow(row.nm, 2), row.secondary, 0.005L);
    }
}

TEST(WaterRelativeIndex, FallsWithTheWavelengthOverTheWholeRange) {
    long double previous = relativeIndex(water::kShortestWaterWavelength);
    for (long double nm = 190; nm <= water::kLongestWaterWavelength; nm += 10) {
        const long double n = relativeIndex(nm);
        EXPECT_LT(n, previous) << static_cast<double>(nm);
        previous = n;
    }
    EXPECT_LT(relativeIndex(water::kLongestWaterWavelength), previous);
}

TEST(WaterRelativeIndex, RefusesWavelengthsOutsideTheFit) {
    for (const long double nm : {181.999L, 0.0L, -589.3L, 1129.001L, 1e30L}) {
        SCOPED_TRACE(static_cast<double>(nm));
        EXPECT_THROW(relativeIndex(nm), water::WavelengthOutOfRange);
        EXPECT_THROW(relativeIndex(nm), std::out_of_range);
    }
    try {
        relativeIndex(1130);
        ADD_FAILURE() << "1130 nm taken";
    } catch (const water::WavelengthOutOfRange& e) {
        EXPECT_STREQ(e.what(), "The wavelength must be from 182 to 1129 nm");
    }
    EXPECT_GT(relativeIndex(182), 1.46L);
    EXPECT_LT(relativeIndex(1129), 1.33L);
}

} // namespace

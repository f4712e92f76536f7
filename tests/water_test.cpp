// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "water/water.h"

#include <gtest/gtest.h>

#include <utility>

#include "optics/band_table.h"
#include "optics/rainbow_ray.h"
#include "passes/start_up.h"
#include "water/iapws.h"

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

long double indexAt(long double nm, long double celsius) {
    numbers::NumberModelScope numberModel;
    return water::WaterRelativeIndexAtTemperature(numberModel, Extended(nm), Extended(celsius))
        .value();
}

TEST(IapwsWaterIndex, ReleaseCheckValue) {
    // The check value that IAPWS R9-97 prints for its formulation, to its eight decimals.
    numbers::NumberModelScope numberModel;
    EXPECT_NEAR(water::IapwsWaterIndex(numberModel, Extended(997.047435L), Extended(298.15L),
                                       Extended(0.2265L))
                    .value(),
                1.39277824L, 5e-9L);
}

TEST(WaterRelativeIndexAtTemperature, SodiumLineByTemperature) {
    // The check figures for warm and cold rain: n at 589.26 nm and 0.101325 MPa by IAPWS R9-97
    // at IAPWS-95's density, to their six decimals.
    const std::pair<long double, long double> rows[] = {
        {0, 1.334336L}, {20, 1.333350L}, {40, 1.330947L}};
    for (const auto& [celsius, n] : rows)
        EXPECT_NEAR(indexAt(589.26L, celsius) * water::kAirIndex, n, 5e-7L)
            << static_cast<double>(celsius);
}

TEST(WaterRelativeIndexAtTemperature, AgreesWithTheFitAt20CInTheVisible) {
    // Two formulations from different measurements: IAPWS's at 20 °C and Daimon and Masumura's
    // for 20 °C agree to within 1e-5 from 380 to 780 nm (a tenth of a kelvin's change).
    for (long double nm = 380; nm <= 780; nm += 20)
        EXPECT_NEAR(indexAt(nm, 20), relativeIndex(nm), 1e-5L) << static_cast<double>(nm);
}

TEST(LiquidWaterDensity, AgainstIapws95) {
    // IAPWS-95's density of liquid water at 0.101325 MPa (python3-iapws 1.5.2,
    // IAPWS95(T=273.15 + t, P=0.101325).rho, to 1e-6 kg/m³; below 0 °C IAPWS-95 continued into
    // the supercooled liquid, as it holds there). The correlation is within 0.04 ppm of it.
    const std::pair<long double, long double> rows[] = {
        {-10, 998.128014L}, {-5, 999.262298L}, {0, 999.843086L},  {5, 999.966634L},
        {10, 999.702470L},  {15, 999.102621L}, {20, 998.207150L}, {25, 997.047637L},
        {30, 995.649454L},  {35, 994.033315L}, {40, 992.216353L},
    };
    numbers::NumberModelScope numberModel;
    for (const auto& [celsius, density] : rows)
        EXPECT_NEAR(water::LiquidWaterDensity(numberModel, Extended(celsius)).value(), density,
                    density * 5e-8L)
            << static_cast<double>(celsius);
}

TEST(WaterRelativeIndexAtTemperature, RefusesWhatItDoesNotHold) {
    EXPECT_GT(indexAt(589.26L, -10), indexAt(589.26L, 40));
    EXPECT_GT(indexAt(200, 20), indexAt(1100, 20));
    for (const long double celsius : {-10.001L, 40.001L, -273.15L, 100.0L, 1e30L}) {
        SCOPED_TRACE(static_cast<double>(celsius));
        EXPECT_THROW(indexAt(589.26L, celsius), water::TemperatureOutOfRange);
        // The temperature is checked first.
        EXPECT_THROW(indexAt(0, celsius), water::TemperatureOutOfRange);
    }
    for (const long double nm : {199.999L, 1100.001L, 0.0L, -589.26L}) {
        SCOPED_TRACE(static_cast<double>(nm));
        EXPECT_THROW(indexAt(nm, 20), water::WavelengthOutOfRange);
    }
    try {
        indexAt(1101, 20);
        ADD_FAILURE() << "1101 nm taken";
    } catch (const water::WavelengthOutOfRange& e) {
        EXPECT_STREQ(e.what(), "The wavelength must be from 200 to 1100 nm");
    }
    try {
        indexAt(589.26L, 41);
        ADD_FAILURE() << "41 °C taken";
    } catch (const water::TemperatureOutOfRange& e) {
        EXPECT_STREQ(e.what(), "The temperature must be from -10 to 40 °C");
    }
}

} // namespace

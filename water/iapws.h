// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Water's refractive index at a temperature, at the pressure of one standard atmosphere, by the
// formulations of the International Association for the Properties of Water and Steam (IAPWS).
// Every step is in extended precision, in the order the formulas are written.
#pragma once

#include <stdexcept>
#include <string>

#include "numbers/extended.h"

namespace water {

// The temperatures of the drops, in degrees Celsius: supercooled drops down to −10 °C.
inline constexpr long double kColdestWater = -10;
inline constexpr long double kWarmestWater = 40;

// The wavelengths, in nanometres, over which the index formulation below holds.
inline constexpr long double kShortestIapwsWavelength = 200;
inline constexpr long double kLongestIapwsWavelength = 1100;

// The pressure of the air around the drops, in megapascals.
inline constexpr long double kAtmosphere = 0.101325L;

// A temperature outside kColdestWater … kWarmestWater.
struct TemperatureOutOfRange : std::out_of_range {
    TemperatureOutOfRange()
        : std::out_of_range("The temperature must be from " +
                            std::to_string(static_cast<int>(kColdestWater)) + " to " +
                            std::to_string(static_cast<int>(kWarmestWater)) + " °C") {}
};

// Liquid water's density in kg/m³ at `temperatureC` and kAtmosphere, by the correlation of
// IAPWS's Revised Supplementary Release on Properties of Liquid Water at 0.1 MPa (2011; J.
// Pátek et al., J. Phys. Chem. Ref. Data 38, 21, 2009), valid at 0.1 MPa from −20 to 110 °C,
// supercooled water included: its specific volume at 0.1 MPa plus its first-order term in the
// pressure, as the release extends it up to 0.3 MPa. From −10 to 40 °C it is within 0.04 ppm
// of IAPWS-95 (continued into the supercooled range below 0 °C). Throws TemperatureOutOfRange
// outside kColdestWater … kWarmestWater (both taken).
numbers::Extended LiquidWaterDensity(const numbers::NumberModelScope& numberModel,
                                     numbers::Extended temperatureC);

// Water's refractive index, relative to vacuum, by IAPWS R9-97 (Release on the Refractive Index
// of Ordinary Water Substance as a Function of Wavelength, Temperature and Pressure, 1997):
// the Lorentz–Lorenz function (n² − 1)/(n² + 2) ÷ ρ̄ as a function of ρ̄ = ρ/(1000 kg/m³),
// T̄ = T/273.15 K and λ̄ = λ/0.589 µm, λ the wavelength in vacuum. The release holds from
// −12 to 500 °C, 0 to 1060 kg/m³ and 0.2 to 1.1 µm; the function takes any inputs (its callers
// bound them) and fails only as the number model does.
numbers::Extended IapwsWaterIndex(const numbers::NumberModelScope& numberModel,
                                  numbers::Extended densityKgPerM3, numbers::Extended kelvin,
                                  numbers::Extended wavelengthUm);

// Water's index at `wavelengthNm` (in vacuum) and `temperatureC`, at kAtmosphere, ÷ the air
// index: IapwsWaterIndex at LiquidWaterDensity. Throws TemperatureOutOfRange outside
// kColdestWater … kWarmestWater, then WavelengthOutOfRange (water.h) outside
// kShortestIapwsWavelength … kLongestIapwsWavelength, both ends taken.
numbers::Extended WaterRelativeIndexAtTemperature(const numbers::NumberModelScope& numberModel,
                                                  numbers::Extended wavelengthNm,
                                                  numbers::Extended temperatureC);

} // namespace water

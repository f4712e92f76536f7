// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "water/water.h"

#include <array>

#include "water/air.h"

namespace water {

using numbers::Extended;

namespace {

struct SellmeierTerm {
    long double b;
    long double c; // µm²
};

// Daimon and Masumura's coefficients for 20.0 °C, as the refractiveindex.info database
// (data/main/H2O/nk/Daimon-20.0C.yml) gives them from the paper; each rounded once to extended.
constexpr std::array<SellmeierTerm, 4> kWaterAt20C{{
    {5.684027565e-1L, 5.101829712e-3L},
    {1.726177391e-1L, 1.821153936e-2L},
    {2.086189578e-2L, 2.620722293e-2L},
    {1.130748688e-1L, 1.069792721e1L},
}};

} // namespace

Extended WaterRelativeIndex(const numbers::NumberModelScope& /*numberModel*/,
                            Extended wavelengthNm) {
    const long double nm = wavelengthNm.value();
    if (!(nm >= kShortestWaterWavelength && nm <= kLongestWaterWavelength))
        throw WavelengthOutOfRange();
    const Extended micrometres = wavelengthNm / Extended(1000);
    const Extended squared = micrometres * micrometres;
    Extended sum(1);
    for (const SellmeierTerm& term : kWaterAt20C)
        sum = sum + Extended(term.b) * squared / (squared - Extended(term.c));
    return numbers::checkedSqrt(sum) / Extended(kAirIndex);
}

} // namespace water

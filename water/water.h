// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The refractive index of liquid water at any wavelength of its measured range, relative to air
// as the bands' indices are.
#pragma once

#include <stdexcept>
#include <string>

#include "numbers/extended.h"

namespace water {

// The wavelengths, in nanometres, over which the dispersion formula below was fitted.
inline constexpr long double kShortestWaterWavelength = 182;
inline constexpr long double kLongestWaterWavelength = 1129;

// A wavelength outside a formula's range, by default the range of the one below.
struct WavelengthOutOfRange : std::out_of_range {
    explicit WavelengthOutOfRange(long double shortestNm = kShortestWaterWavelength,
                                  long double longestNm = kLongestWaterWavelength)
        : std::out_of_range("The wavelength must be from " +
                            std::to_string(static_cast<int>(shortestNm)) + " to " +
                            std::to_string(static_cast<int>(longestNm)) + " nm") {}
};

// Water's index at `wavelengthNm` (in vacuum, nanometres) ÷ the air index of the band table,
// every step in extended precision: the four-term Sellmeier formula
//     n² − 1 = Σ Bᵢ·λ² ÷ (λ² − Cᵢ),  λ in micrometres,
// fitted by M. Daimon and A. Masumura, "Measurement of the refractive index of distilled water
// from the near-infrared region to the ultraviolet region", Appl. Opt. 46, 3811–3820 (2007),
// for distilled water at 20.0 °C. Throws WavelengthOutOfRange outside kShortestWaterWavelength
// … kLongestWaterWavelength (both taken).
numbers::Extended WaterRelativeIndex(const numbers::NumberModelScope& numberModel,
                                     numbers::Extended wavelengthNm);

} // namespace water

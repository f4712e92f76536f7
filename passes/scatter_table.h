// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The light a water drop scatters around the bows, by Lorenz–Mie theory and by Airy's, as a CSV
// table (RFC 4180) over angles from the antisolar point: the header row
// "angle,mie_perp,mie_par,airy_perp,airy_par", then one row per angle.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "numbers/decimal_steps.h"

namespace passes {

struct ScatterTableSettings {
    double radiusUm = 0;      // the drop's radius
    double wavelengthNm = 0;  // in vacuum
    double relativeIndex = 0; // water's index over air's
    // The threads that make the rows; the table is the same for any number.
    unsigned jobs = 1;
};

// The size parameter 2π·r·n_air/λ of a drop in air of the band table's index, λ in vacuum.
double ScatterSizeParameter(double radiusUm, double wavelengthNm);

// Writes the table through `write`, in pieces of whole rows, the header first. Each row holds the
// angle's text (degrees from the antisolar point, as `angles` gives it), |S1|² and |S2|² at the
// scattering angle 180° − angle, and the Airy intensities of the primary and the secondary bow
// summed, s and p, each number in the shortest form that reads back to the same double. Rows end
// in CR LF. Throws waves::MieOutOfRange, before anything is written, for a drop or an index the
// Mie code does not hold; `rowsWritten`, if given, is told after each piece how many rows are out.
void WriteScatterTable(const numbers::DecimalSteps& angles, const ScatterTableSettings& settings,
                       const std::function<void(std::string_view)>& write,
                       const std::function<void(std::uint64_t)>& rowsWritten = {});

} // namespace passes

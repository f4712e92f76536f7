// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rainbow ray of a band: the angle of incidence at which the exit angle is largest, where
// many rays leave the drop together and the bow is bright.
#pragma once

#include <cstdint>

#include "numbers/extended.h"

namespace optics {

struct RainbowRayAngles {
    numbers::Extended incidenceAngle; // α*, degrees, 0 ≤ α* < 90
    numbers::Extended exitAngle;      // the stationary exit angle, radians (orders.h)
    numbers::Extended skyRadius;      // the bow's angular radius, degrees (orders.h)
    bool aroundSun = false;           // skyRadius measured from the sun
    // The bow's angle, in degrees: twice the exit angle, the angle between the incident ray's
    // line and the exit ray's; for one reflection the largest exit angle's, the sky radius.
    numbers::Extended bowAngle() const { return numbers::deg(numbers::Extended(2) * exitAngle); }
};

// The rainbow ray with `order` reflections (1 … kMaxOrder) and the index n, 1 < n ≤ 2, as
// geometric optics gives it, cos²α* = (n² − 1) ÷ (k·(k + 2)): α* within a unit or two of the
// extended last place (0 at n = 2 with one reflection), so that its 15 printed digits are right,
// and the exit angle there and the bow's radius within about 1e-18 rad and 1e-16 degrees. The
// traced exit angle (orders.h) is largest at α* within its rounding. A bow nearer the antisolar
// point or the sun than kPoleRounding is on it, radius 0. The ray is traced at α* on the drop
// of this radius for its failures: throws what TraceOrder throws there (a radius whose square
// is zero or negative, an order out of range); EInvalidOp for an index outside 1 … k + 1.
RainbowRayAngles RainbowRay(const numbers::NumberModelScope& numberModel,
                            numbers::Extended relativeIndex, int order, std::int32_t dropRadius);

// Degrees: some seventy units of the extended last place at 180°, the rounding of a radius
// measured from the sun.
inline constexpr long double kPoleRounding = 1e-15L;

} // namespace optics

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rainbow ray of a band: the angle of incidence at which the exit angle is largest, where
// many rays leave the drop together and the bow is bright.
#pragma once

#include <cstdint>

#include "numbers/extended.h"

namespace optics {

struct RainbowRayAngles {
    numbers::Extended incidenceAngle; // α*, degrees, 0 < α* < 90
    numbers::Extended exitAngle;      // the stationary exit angle, radians (orders.h)
    numbers::Extended skyRadius;      // the bow's angular radius, degrees (orders.h)
    bool aroundSun = false;           // skyRadius measured from the sun
    // The bow's angle, in degrees: twice the exit angle, the angle between the incident ray's
    // line and the exit ray's; for one reflection the largest exit angle's, the sky radius.
    numbers::Extended bowAngle() const { return numbers::deg(numbers::Extended(2) * exitAngle); }
};

// The α* of the ray with `order` reflections (1 … kMaxOrder) and this index, in degrees: the
// angle of incidence from 0 to 90 on a grid of 1e-9 degrees where the exit angle (orders.h) is
// stationary, with that exit angle and the bow's radius. The exit angle is largest there, on
// its branch within ±π/2; for one reflection it is ExitAngle (exit_angle.h). Near its top the
// model's exit angle is flat to within its rounding, so several angles of the grid can share
// the largest value; α* is the middle one of them (the lower middle of an even number). The exit
// angle's last digits depend on the drop's radius in pixels. The search takes the curve to rise
// to one top between 0 and 90 degrees, as it does for every index 1 < n < 2; at n = 2 with one
// reflection the top moves to 0, where the curve is flat to the third order, and α* comes out
// less than 1e-4 degrees above it. Throws what TraceOrder throws (a radius whose square is zero
// or negative, an index at which sin a ÷ n leaves ±1, an order out of range).
RainbowRayAngles RainbowRay(const numbers::NumberModelScope& numberModel,
                            numbers::Extended relativeIndex, int order, std::int32_t dropRadius);

} // namespace optics

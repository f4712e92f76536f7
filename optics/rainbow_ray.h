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
    numbers::Extended exitAngle;      // the largest ExitAngle, radians
    // The bow's angle, in degrees: twice the largest exit angle, the angle between the incident
    // ray and the exit ray.
    numbers::Extended bowAngle() const { return numbers::deg(numbers::Extended(2) * exitAngle); }
};

// The α* of the band with this index for a drop of `dropRadius` pixels (the exit angle's last
// digits depend on the radius), in degrees, and its ExitAngle: the largest ExitAngle
// (exit_angle.h) over the angles of incidence from 0 to 90 on a grid of 1e-9 degrees. Near its
// top the model's exit angle is flat to within its rounding, so several angles of the grid can
// share the largest value; α* is the middle one of them (the lower middle of an even number).
// Throws what ExitAngle throws (a radius whose square is zero or negative).
RainbowRayAngles RainbowRay(const numbers::NumberModelScope& numberModel, numbers::Extended relativeIndex,
                            std::int32_t dropRadius);

} // namespace optics

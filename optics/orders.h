// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Rays with more than one internal reflection: each further reflection at the back turns the
// ray once more round the drop, and the rays of each order leave the drop bunched near their own
// angle, the bows of the sky (the primary of one reflection, the secondary of two, ...).
#pragma once

#include <cstdint>

#include "numbers/extended.h"

namespace optics {

inline constexpr int kMaxOrder = 5;

// One ray with k internal reflections, 1 ≤ k ≤ kMaxOrder.
struct OrderedExit {
    // The angle in radians, within ±π/2, of the line through the centre about which the path is
    // its own mirror image: the normal at the middle reflection for an odd k, the line through
    // the middle of the middle chord for an even k. For k = 1 that is the normal at the back
    // point, and the value is ExitAngle's, bit for bit. The exit ray is the mirror image of the
    // incident ray in that line, so the two lines meet at twice this angle.
    numbers::Extended exitAngle;
    // The angle the ray is turned through, degrees, 0 ≤ D < 360: 180 − twice the exit angle.
    numbers::Extended deviation;
    // The bow's angular radius in the sky, degrees: |D − 180| from the antisolar point where
    // that is at most 90, else 180 − |D − 180| from the sun.
    numbers::Extended skyRadius;
    bool aroundSun; // skyRadius measured from the sun
};

// The ray at this angle of incidence (degrees) with `order` reflections, undrawn, as ExitAngle
// traces it: the entry, the refraction and the reflections run, and raise the failures they
// raise when drawn. Throws std::out_of_range for an order outside 1 … kMaxOrder.
OrderedExit TraceOrder(const numbers::NumberModelScope& numberModel,
                       numbers::Extended incidenceAngle, std::int32_t dropRadius,
                       numbers::Extended relativeIndex, int order);

} // namespace optics

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Rays with more than one internal reflection: each further reflection at the back turns the
// ray once more round the drop, and the rays of each order leave the drop bunched near their own
// angle, the bows of the sky (the primary of one reflection, the secondary of two, ...).
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "numbers/extended.h"

namespace optics {

inline constexpr int kMaxOrder = 5;

// An order of reflection outside 1 … kMaxOrder.
struct OrderOutOfRange : std::out_of_range {
    OrderOutOfRange()
        : std::out_of_range("The order of reflection must be from 1 to " +
                            std::to_string(kMaxOrder)) {}
};

// Throws OrderOutOfRange unless 1 ≤ order ≤ kMaxOrder.
inline void CheckOrder(int order) {
    if (order < 1 || order > kMaxOrder)
        throw OrderOutOfRange();
}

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
    bool aroundSun = false; // skyRadius measured from the sun
    // The angle between the exit ray's direction and the antisolar point, |D − 180|, degrees,
    // 0 … 180: where the ray's light is seen, looking back along it.
    numbers::Extended fromAntisolarPoint;
};

// Where a ray whose exit angle is `exitAngle` (radians, within ±π/2) goes, seen in the sky: its
// deviation, sky radius and angle from the antisolar point, each formed from the exit angle in
// extended precision as below. Cannot fail.
OrderedExit ExitInTheSky(numbers::Extended exitAngle);

// The ray at this angle of incidence (degrees) with `order` reflections, undrawn, as ExitAngle
// traces it: the entry, the refraction and the reflections run, and raise the failures they
// raise when drawn; the exit point and its strokes do not run. No input but the order is
// range-checked, and the failures are those of the steps, among them: EInvalidOp for a radius
// whose square wraps to a negative one, for a zero square (0 ÷ 0 at the first back point) and
// for an angle whose tangent is out of range (|α| above about 5.28 × 10^20); EOverflow where
// rad(α) is beyond the double range; EInvalidOp for an index at which sin a ÷ n lies beyond ±1,
// EZeroDivide for an index 0. Throws OrderOutOfRange for an order outside 1 … kMaxOrder. The
// deviation, the sky radius and the angle from the antisolar point are formed from the exit
// angle in extended precision, and cannot fail.
OrderedExit TraceOrder(const numbers::NumberModelScope& numberModel,
                       numbers::Extended incidenceAngle, std::int32_t dropRadius,
                       numbers::Extended relativeIndex, int order);

// The same ray for several orders at once, exits[i] for orders[i], each as TraceOrder gives it:
// the entry and the refraction, which do not depend on the order, run once. Throws
// OrderOutOfRange before any step for an order out of range, std::invalid_argument unless
// there is one exit for each order, and the first failure of the steps.
void TraceOrders(const numbers::NumberModelScope& numberModel, numbers::Extended incidenceAngle,
                 std::int32_t dropRadius, numbers::Extended relativeIndex,
                 std::span<const int> orders, std::span<OrderedExit> exits);

} // namespace optics

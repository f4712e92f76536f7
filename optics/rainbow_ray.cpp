// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optics/rainbow_ray.h"

#include <cmath>

#include "optics/orders.h"

namespace optics {

using namespace numbers;

namespace {

// The stationary ray of geometric optics with k reflections: α* in degrees and its exit angle
// in radians, within ±π/2 as orders.h gives exit angles.
struct StationaryRay {
    Extended incidenceAngle;
    Extended exitAngle;
};

// cos²α* = (n² − 1) ÷ (k·(k + 2)) and sin²α* = ((k + 1)² − n²) ÷ (k·(k + 2)); there
// cos β* = (k + 1)·cos α* ÷ n beside sin β* = sin α* ÷ n. Each difference is taken before any
// product, so nothing cancels after a rounding: n − 1 is exact for 1 ≤ n ≤ 2, and (k + 1) − n is
// exact where it is small (k = 1, n near 2). The angles are FPATAN's of the roots, as good as
// the roots wherever α* lies, at 0 and near 90 degrees too, where the arc cosine of a quotient
// would multiply its rounding. Every digit of the 15 printed is then right.
StationaryRay stationaryRay(Extended n, int order) {
    const Extended turns(order + 1);
    const Extended sine = checkedSqrt((turns - n) * (turns + n));
    const Extended cosine = checkedSqrt((n - Extended(1)) * (n + Extended(1)));
    const Extended alpha = x87Atan2(sine, cosine);
    const Extended beta = x87Atan2(sine, turns * cosine);
    // The exit line lies at (k + 1)·β − α − (k − 1)·π/2, taken modulo π into ±π/2 with the
    // model's π̃, which the traced exit angles and the degrees of rad() and deg() hold.
    const Extended halfTurn = rad(Extended(180));
    const Extended line = turns * beta - alpha - Extended(order - 1) * (halfTurn / Extended(2));
    const long double halfTurns = std::nearbyint((line / halfTurn).value());
    return {deg(alpha), line - Extended(halfTurns) * halfTurn};
}

} // namespace

RainbowRayAngles RainbowRay(const NumberModelScope& numberModel, Extended relativeIndex, int order,
                            std::int32_t dropRadius) {
    CheckOrder(order);
    const StationaryRay ray = stationaryRay(relativeIndex, order);
    // For its failures only: the drop of this radius traced at α*.
    TraceOrder(numberModel, ray.incidenceAngle, dropRadius, relativeIndex, order);
    OrderedExit exit = ExitInTheSky(ray.exitAngle);
    if (exit.skyRadius.value() < kPoleRounding)
        exit.skyRadius = Extended(0.0L);
    return {ray.incidenceAngle, exit.exitAngle, exit.skyRadius, exit.aroundSun};
}

} // namespace optics

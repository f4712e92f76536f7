// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optics/orders.h"


#include "optics/ray_steps.h"

namespace optics {

using namespace numbers;

OrderedExit TraceOrder(const NumberModelScope& /*numberModel*/, Extended incidenceAngle,
                       std::int32_t dropRadius, Extended relativeIndex, int order) {
    CheckOrder(order);
    StrokelessDrop drop(dropRadius);
    const RayEntry entry = enterDrop(incidenceAngle, drop);
    OrderedExit exit;
    exit.exitAngle = exitAngleOf(reflectInside(entry, relativeIndex, order, drop).mirrorAxis());
    // Within ±π/2, so the angle between the incident and the exit ray's lines lies within ±180°.
    const Extended bowAngle = deg(Extended(2) * exit.exitAngle);
    exit.deviation = Extended(180) - bowAngle;
    if (exit.deviation.value() >= 360)
        exit.deviation = Extended(0);
    exit.fromAntisolarPoint = bowAngle.value() < 0 ? -bowAngle : bowAngle;
    exit.aroundSun = exit.fromAntisolarPoint.value() > 90;
    exit.skyRadius =
        exit.aroundSun ? Extended(180) - exit.fromAntisolarPoint : exit.fromAntisolarPoint;
    return exit;
}

} // namespace optics

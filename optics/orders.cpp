// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optics/orders.h"

#include <stdexcept>
#include <string>

#include "optics/ray_steps.h"

namespace optics {

using namespace numbers;

OrderedExit TraceOrder(const NumberModelScope& /*numberModel*/, Extended incidenceAngle,
                       std::int32_t dropRadius, Extended relativeIndex, int order) {
    if (order < 1 || order > kMaxOrder)
        throw std::out_of_range("The order of reflection must be from 1 to " +
                                std::to_string(kMaxOrder));
    StrokelessDrop drop(dropRadius);
    const RayEntry entry = enterDrop(incidenceAngle, drop);
    OrderedExit exit;
    exit.exitAngle = exitAngleOf(reflectInside(entry, relativeIndex, order, drop).mirrorAxis());
    // Within ±π/2, so the angle between the incident and the exit ray's lines lies within ±180°.
    const Extended bowAngle = deg(Extended(2) * exit.exitAngle);
    exit.deviation = Extended(180) - bowAngle;
    if (exit.deviation.value() >= 360)
        exit.deviation = Extended(0);
    const Extended fromAntisolarPoint = bowAngle.value() < 0 ? -bowAngle : bowAngle;
    exit.aroundSun = fromAntisolarPoint.value() > 90;
    exit.skyRadius = exit.aroundSun ? Extended(180) - fromAntisolarPoint : fromAntisolarPoint;
    return exit;
}

} // namespace optics

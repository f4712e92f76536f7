// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optics/orders.h"

#include <stdexcept>

#include "optics/ray_steps.h"

namespace optics {

using namespace numbers;

OrderedExit ExitInTheSky(Extended exitAngle) {
    OrderedExit exit;
    exit.exitAngle = exitAngle;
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

OrderedExit TraceOrder(const NumberModelScope& numberModel, Extended incidenceAngle,
                       std::int32_t dropRadius, Extended relativeIndex, int order) {
    OrderedExit exit;
    TraceOrders(numberModel, incidenceAngle, dropRadius, relativeIndex, {&order, 1}, {&exit, 1});
    return exit;
}

void TraceOrders(const NumberModelScope& /*numberModel*/, Extended incidenceAngle,
                 std::int32_t dropRadius, Extended relativeIndex, std::span<const int> orders,
                 std::span<OrderedExit> exits) {
    if (exits.size() != orders.size())
        throw std::invalid_argument("One exit for each order");
    for (const int order : orders)
        CheckOrder(order);
    StrokelessDrop drop(dropRadius);
    const RayEntry entry = enterDrop(incidenceAngle, drop);
    const InsideRay refracted = refractIntoDrop(entry, relativeIndex, drop);
    for (std::size_t i = 0; i < orders.size(); ++i)
        exits[i] = ExitInTheSky(
            exitAngleOf(reflectInside(entry, refracted, orders[i], drop).mirrorAxis()));
}

} // namespace optics

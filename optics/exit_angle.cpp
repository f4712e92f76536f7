// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optics/exit_angle.h"

#include <cmath>

#include "numbers/wrapping.h"

namespace optics {

using namespace numbers;

namespace {

// A drawing context that leaves every stroke out: no column is formed, so none can fail.
class StrokelessDrop {
  public:
    explicit StrokelessDrop(std::int32_t dropRadius)
        : radiusSquared_(wrappingMul(dropRadius, dropRadius)) {}
    ColumnRange leftHalf() const { return {}; }
    ColumnRange rightHalf() const { return {}; }
    ColumnRange fullWidth() const { return {}; }
    double circleCut(double m, double q, Side side) const {
        return optics::circleCut(radiusSquared_, m, q, side);
    }
    void drawStroke(Stroke, double, double, ColumnRange, bool) {}

  private:
    std::int32_t radiusSquared_;
};

} // namespace

Extended ExitAngle(const NumberModelScope& /*numberModel*/, Extended incidenceAngle,
                   std::int32_t dropRadius, Extended relativeIndex) {
    StrokelessDrop drop(dropRadius);
    const RayEntry entry = enterDrop(incidenceAngle, drop);
    return exitAngleAt(reflectAtBack(entry, relativeIndex, drop));
}

UndrawnTrace::CheckedDrop::CheckedDrop(std::int32_t dropRadius, std::int32_t pictureWidth)
    : radiusSquared_(wrappingMul(dropRadius, dropRadius)), halfWidth_(pictureWidth / 2) {}

void UndrawnTrace::CheckedDrop::drawStroke(Stroke /*stroke*/, double m, double q, ColumnRange range,
                                           bool /*clipped*/) {
    // The clip test cannot fail; forming a column's row can. x87Round() raises the stroke's failure.
    if (range.first > range.last)
        return;
    // |x·m + q| ≤ h·|m| + |q| for every column; below 2^62, even with the roundings of this
    // estimate and of the row, every row is well inside the 64-bit range.
    if (std::fabs(m) * halfWidth_ + std::fabs(q) < 0x1p62)
        return;
    x87Round(Extended(range.first) * Extended(m) + Extended(q));
    x87Round(Extended(range.last) * Extended(m) + Extended(q));
}

UndrawnTrace::UndrawnTrace(const NumberModelScope& /*numberModel*/, Extended incidenceAngle,
                           std::int32_t dropRadius, std::int32_t pictureWidth)
    : drop_(dropRadius, pictureWidth), entry_(enterDrop(incidenceAngle, drop_)) {}

Extended UndrawnTrace::exitAngle(Extended relativeIndex) {
    const BackPoint back = reflectAtBack(entry_, relativeIndex, drop_);
    leaveDrop(entry_, back, drop_);
    return exitAngleAt(back);
}

} // namespace optics

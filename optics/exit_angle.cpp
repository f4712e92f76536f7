// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optics/exit_angle.h"

#include <cmath>

#include "optics/ray_steps.h"

namespace optics {

using namespace numbers;

namespace {

constexpr int kOrder = 1;

// A drawing context that draws nothing and checks each stroke's end columns: the row of a
// column is monotonic in x, since every rounding on the way is, so a column between two that
// round within the 64-bit range does so too.
class CheckedDrop {
  public:
    CheckedDrop(std::int32_t dropRadius, std::int32_t pictureWidth)
        : geometry_(dropRadius, pictureWidth) {}
    const DropGeometry& geometry() const { return geometry_; }

    void drawStroke(Stroke /*stroke*/, double m, double q, ColumnRange range, bool /*clipped*/) {
        // The clip test cannot fail; forming a column's row can. x87Round() raises the
        // stroke's failure.
        if (range.first > range.last)
            return;
        // |x·m + q| ≤ h·|m| + |q| for every column; below 2^62, even with the roundings of this
        // estimate and of the row, every row is well inside the 64-bit range.
        if (std::fabs(m) * geometry_.halfWidth() + std::fabs(q) < 0x1p62)
            return;
        x87Round(Extended(range.first) * Extended(m) + Extended(q));
        x87Round(Extended(range.last) * Extended(m) + Extended(q));
    }

  private:
    DropGeometry geometry_;
};

} // namespace

Extended ExitAngle(const NumberModelScope& /*numberModel*/, Extended incidenceAngle,
                   std::int32_t dropRadius, Extended relativeIndex) {
    StrokelessDrop drop(dropRadius);
    const RayEntry entry = enterDrop(incidenceAngle, drop);
    return exitAngleOf(reflectInside(entry, relativeIndex, kOrder, drop).mirrorAxis());
}

struct UndrawnTrace::Entered {
    Entered(Extended incidenceAngle, std::int32_t dropRadius, std::int32_t pictureWidth)
        : drop(dropRadius, pictureWidth), entry(enterDrop(incidenceAngle, drop)) {}
    CheckedDrop drop;
    RayEntry entry;
};

UndrawnTrace::UndrawnTrace(const NumberModelScope& /*numberModel*/, Extended incidenceAngle,
                           std::int32_t dropRadius, std::int32_t pictureWidth)
    : entered_(std::make_unique<Entered>(incidenceAngle, dropRadius, pictureWidth)) {}

UndrawnTrace::~UndrawnTrace() = default;
UndrawnTrace::UndrawnTrace(UndrawnTrace&&) noexcept = default;
UndrawnTrace& UndrawnTrace::operator=(UndrawnTrace&&) noexcept = default;

Extended UndrawnTrace::exitAngle(Extended relativeIndex) {
    const ReflectedPath path =
        reflectInside(entered_->entry, relativeIndex, kOrder, entered_->drop);
    leaveDrop(entered_->entry, path.inside, path.mirrorAxis(), kOrder, entered_->drop);
    return exitAngleOf(path.mirrorAxis());
}

} // namespace optics

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// A band's ExitAngle without drawing: the construction of ray_steps.h followed with its strokes
// left out, for tables of exit angles and searches over the angle of incidence.
#pragma once

#include <cstdint>

#include "numbers/extended.h"
#include "optics/ray_steps.h"

namespace optics {

// The ExitAngle that TraceBand returns for these inputs, bit for bit, wherever TraceBand
// completes. Only the steps up to the back point run, so it raises only their failures (a
// radius whose square is zero or negative, an angle beyond range); where a later step or a
// stroke would fail, it still gives the angle. In degrees in, radians out, as TraceBand.
numbers::Extended ExitAngle(const numbers::NumberModelScope& numberModel, numbers::Extended incidenceAngle,
                   std::int32_t dropRadius, numbers::Extended relativeIndex);

// One angle of incidence traced, for any band, as TraceBand traces it on a picture
// `pictureWidth` pixels wide, with nothing drawn: every step runs and every stroke's columns
// are checked for the failure they would raise, so each band ends as TraceBand would, with its
// ExitAngle or with the same failure. The steps before the band's index enters run once.
class UndrawnTrace {
  public:
    // Throws what TraceBand raises, for every band alike, before the band's index enters.
    UndrawnTrace(const numbers::NumberModelScope& numberModel, numbers::Extended incidenceAngle,
                 std::int32_t dropRadius, std::int32_t pictureWidth);

    // TraceBand's ExitAngle for the band of this index, or its failure.
    numbers::Extended exitAngle(numbers::Extended relativeIndex);

  private:
    // A drawing context that draws nothing and checks each stroke's end columns: the row of a
    // column is monotonic in x, since every rounding on the way is, so a column between two
    // that round within the 64-bit range does so too.
    class CheckedDrop {
      public:
        CheckedDrop(std::int32_t dropRadius, std::int32_t pictureWidth);
        ColumnRange leftHalf() const { return {-halfWidth_, 0}; }
        ColumnRange rightHalf() const { return {0, halfWidth_}; }
        ColumnRange fullWidth() const { return {-halfWidth_, halfWidth_}; }
        double circleCut(double m, double q, Side side) const {
            return optics::circleCut(radiusSquared_, m, q, side);
        }
        void drawStroke(Stroke stroke, double m, double q, ColumnRange range, bool clipped);

      private:
        std::int32_t radiusSquared_;
        std::int32_t halfWidth_;
    };

    CheckedDrop drop_;
    RayEntry entry_;
};

} // namespace optics

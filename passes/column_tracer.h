// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// One angle of incidence traced for each column (a band, or any relative index) as a recompute
// pass with that band alone ticked would trace it: the same value, or the same failure. The
// sweep's table and the deviation curves both trace their angles here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "numbers/extended.h"
#include "optics/exit_angle.h"

namespace passes {

// A bow's radius as its distance from the antisolar point, whichever point it is measured from.
numbers::Extended FromAntisolarPoint(numbers::Extended skyRadius, bool aroundSun);

// Where a column's ray leaves the drop.
struct ColumnExit {
    numbers::Extended exitAngle; // radians; after one reflection the pass's ExitAngle
    int order = 1;
    // After more than one reflection, the bow's radius in the sky as TraceOrder gives it.
    numbers::Extended skyRadius;
    bool aroundSun = false;

    // The angle in the sky between the ray, as the eye sees it, and the antisolar point, degrees
    // (0 to 180). Formed on asking, in extended precision; cannot fail.
    numbers::Extended skyAngle() const;
};

// A column's end: its exit, or the message of the failure that ends it.
struct ColumnEnd {
    std::optional<ColumnExit> exit;
    std::string failure; // empty where the ray leaves the drop
};

class ColumnTracer {
  public:
    // Reads the angle's text (degrees) with the separator and, after one reflection, traces its
    // entry into the drop and every stroke's columns on a picture this wide once for every
    // column, as the pass does before the bands part. A failure there is every column's. Other
    // orders trace by TraceOrder, which no window draws, so no stroke of theirs can fail.
    ColumnTracer(const numbers::NumberModelScope& numberModel, std::string_view angleText,
                 char decimalSeparator, std::int32_t dropRadius, std::int32_t pictureWidth,
                 int order);

    // The angle as read; 0 where its text does not read.
    numbers::Extended incidenceAngle() const { return incidenceAngle_; }

    // The ray of this relative index from the entry, or the failure that ends it (the entry's,
    // where that failed). Never throws a failure of the steps.
    ColumnEnd trace(numbers::Extended relativeIndex);

  private:
    const numbers::NumberModelScope& numberModel_;
    std::int32_t dropRadius_;
    int order_;
    numbers::Extended incidenceAngle_{0};
    std::optional<optics::UndrawnTrace> entry_; // after one reflection, once entered
    std::optional<std::string> entryFailure_;
};

} // namespace passes

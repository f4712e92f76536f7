// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// One angle of incidence traced for each column (a band, or any relative index) as a recompute
// pass with that band alone ticked would trace it: the same value, or the same failure. The
// sweep's table and the deviation curves both trace their angles here.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "numbers/extended.h"
#include "optics/exit_angle.h"
#include "optics/orders.h"

namespace passes {

// Where a column's ray leaves the drop.
struct ColumnExit {
    numbers::Extended exitAngle; // radians; after one reflection the pass's ExitAngle
    int order = 1;
    // After more than one reflection, the angle from the antisolar point as TraceOrder gives it.
    numbers::Extended fromAntisolarPoint{0};

    // The angle in the sky between the ray, as the eye sees it, and the antisolar point, degrees
    // (0 to 180). Formed on asking, in extended precision; cannot fail.
    numbers::Extended skyAngle() const;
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

    // Traces the ray of this relative index from the entry and hands where it leaves the drop
    // to onExit(const ColumnExit&), or the message of the failure that ends it (the entry's,
    // where that failed) to onFailure(std::string_view); what onExit raises as a runtime_error
    // is handed over as the column's failure too. Inline, and the exit handed straight over, as
    // a sweep traces millions of cells: an extended value stored and loaded again on the way
    // costs more than the steps around it.
    template <class OnExit, class OnFailure>
    void trace(numbers::Extended relativeIndex, const OnExit& onExit, const OnFailure& onFailure) {
        if (entryFailure_) {
            onFailure(std::string_view(*entryFailure_));
            return;
        }
        try {
            if (entry_) {
                onExit(ColumnExit{entry_->exitAngle(relativeIndex)});
                return;
            }
            const optics::OrderedExit exit = optics::TraceOrder(numberModel_, incidenceAngle_,
                                                                dropRadius_, relativeIndex, order_);
            onExit(ColumnExit{exit.exitAngle, order_, exit.fromAntisolarPoint});
        } catch (const std::runtime_error& failure) {
            onFailure(std::string_view(failure.what()));
        }
    }

  private:
    const numbers::NumberModelScope& numberModel_;
    std::int32_t dropRadius_;
    int order_;
    numbers::Extended incidenceAngle_{0};
    std::optional<optics::UndrawnTrace> entry_; // after one reflection, once entered
    std::optional<std::string> entryFailure_;
};

} // namespace passes

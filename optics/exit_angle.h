// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// A band's ExitAngle without drawing: the construction of TraceBand followed with its strokes
// left out, for tables of exit angles and searches over the angle of incidence.
#pragma once

#include <cstdint>
#include <memory>

#include "numbers/extended.h"

namespace optics {

// The ExitAngle that TraceBand returns for these inputs, bit for bit, wherever TraceBand
// completes. Only the steps up to the back point run, so it raises only their failures (a
// radius whose square is zero or negative, an angle beyond range); where a later step or a
// stroke would fail, it still gives the angle. In degrees in, radians out, as TraceBand.
numbers::Extended ExitAngle(const numbers::NumberModelScope& numberModel,
                            numbers::Extended incidenceAngle, std::int32_t dropRadius,
                            numbers::Extended relativeIndex);

// One angle of incidence traced, for any band, as TraceBand traces it on a picture
// `pictureWidth` pixels wide, with nothing drawn: every step runs and every stroke's columns
// are checked for the failure they would raise, so each band ends as TraceBand would, with its
// ExitAngle or with the same failure. The steps before the band's index enters run once.
class UndrawnTrace {
  public:
    // Throws what TraceBand raises, for every band alike, before the band's index enters.
    UndrawnTrace(const numbers::NumberModelScope& numberModel, numbers::Extended incidenceAngle,
                 std::int32_t dropRadius, std::int32_t pictureWidth);
    ~UndrawnTrace();
    UndrawnTrace(UndrawnTrace&&) noexcept;
    UndrawnTrace& operator=(UndrawnTrace&&) noexcept;

    // TraceBand's ExitAngle for the band of this index, or its failure.
    numbers::Extended exitAngle(numbers::Extended relativeIndex);

  private:
    // The drawing context and the ray's entry, which the band's steps continue from.
    struct Entered;
    std::unique_ptr<Entered> entered_;
};

} // namespace optics

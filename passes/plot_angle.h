// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The angles of incidence the curve plot may write into the main window's angle edit. A click,
// a drag or a key on the plot asks for an angle; the plot writes the nearest one at which the
// main window's recompute pass completes, never one whose pass fails (0°, where the entry's
// normal divides by zero), so that moving about the plot never brings up a failure box. Which
// angles pass is decided by running that very pass on a headless form with the window's inputs.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "optics/band_table.h"
#include "passes/start_up.h"

namespace passes {

// The plot's angles, in hundredths of a degree: 0 to the angle's spin button's end.
inline constexpr long long kLowestPlotAngle = 0;
inline constexpr long long kHighestPlotAngle = kMostAngle * 100LL;

// An angle as the plot writes it into the edit, as a user would type it: whole degrees, the
// separator, two decimals ("59.55" for 5955). For 0 ≤ hundredths; no rounding.
std::string TypedAngleText(long long hundredths, char decimalSeparator);

// What the recompute pass reads of the main window besides the angle.
struct PassInputs {
    std::string radiusText{kStartUpRadiusText};
    std::array<bool, optics::kBandCount> ticked{};
    char decimalSeparator = '.';
    std::int32_t pictureWidth = kStartUpPictureWidth;
    std::int32_t pictureHeight = kStartUpPictureHeight;
    friend bool operator==(const PassInputs&, const PassInputs&) = default;
};

// What a request on the plot comes to: an angle to write, or why none is written.
struct PlotAngle {
    enum class Outcome {
        Set,          // write `hundredths`
        RadiusUnread, // the radius edit does not read as a number: nothing to write
        NonePasses,   // the pass fails at every angle of the plot (a radius of 0, say)
    };
    Outcome outcome = Outcome::Set;
    long long hundredths = 0;
    std::string failure; // the message the pass fails with, for the two outcomes without angle
    friend bool operator==(const PlotAngle&, const PlotAngle&) = default;
};

// The angles that pass for one set of inputs, each decided once when first asked about: a pass
// costs some tens of microseconds, so the whole plot's 9001 angles are decided in a fraction of
// a second in the worst case, once; make a new one when the inputs change.
class PassingAngles {
  public:
    explicit PassingAngles(PassInputs inputs);

    const PassInputs& inputs() const { return inputs_; }

    // Whether the recompute pass completes at this angle (kLowestPlotAngle … kHighestPlotAngle),
    // written as the plot writes it. False while the radius does not read.
    bool passes(long long hundredths);

    // The angle nearest `requested`, first kept within the plot's angles, at which the pass
    // completes; of two as near, the one on the side of `from` (the angle shown now), else the
    // higher. RadiusUnread or NonePasses, with the pass's message, when there is none.
    PlotAngle nearest(long long requested, std::optional<long long> from = std::nullopt);

  private:
    enum class Known : signed char { Unknown, Passes, Fails };

    PassInputs inputs_;
    std::optional<std::string> radiusFailure_;
    std::vector<Known> known_;
    std::string lastFailure_;
};

} // namespace passes

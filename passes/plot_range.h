// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The part of the deviation-curve plot that is shown: the angle of incidence across, the angle
// from the antisolar point up. It starts fitted to the curves shown, is zoomed and panned by the
// wheel, a drag and the keys in steps of its own size, and goes back to the fitted range on
// request. Ticks fall at round values (1, 2 or 5 times a power of ten) whatever the range.
#pragma once

#include <span>

#include "passes/deviation_curve.h"

namespace passes {

struct AxisSpan {
    double low = 0;
    double high = 1;
    double length() const { return high - low; }
    friend bool operator==(const AxisSpan&, const AxisSpan&) = default;
};

// The round step (1, 2 or 5 × 10^k) that cuts a length into at most `mostIntervals` intervals,
// the least such step. For length > 0 and mostIntervals ≥ 1.
double RoundTickStep(double length, int mostIntervals);
// The decimals a tick label needs to show the multiples of `step` exactly (0 for 5, 1 for 0.5).
int TickDecimals(double step);

class PlotRange {
  public:
    // The whole plot: incidence 0 to 90 degrees, the sky 0 to 180.
    static constexpr AxisSpan kAllIncidence{0, 90};
    static constexpr AxisSpan kAllSky{0, 180};
    // Narrower than this it does not zoom: a few hundredths of a degree to a pixel.
    static constexpr double kLeastIncidence = 1;
    static constexpr double kLeastSky = 0.5;
    // A wheel notch or a key zooms by this factor; a key pans by this fraction of the span.
    static constexpr double kZoomStep = 1.25;
    static constexpr double kPanStep = 0.1;
    // A secondary curve climbs from its bow to the sun; the fitted range holds it only this far
    // above the highest secondary bow shown, so that the bows are not squeezed into strips.
    static constexpr double kSecondaryReach = 10;
    static constexpr int kMostTickIntervals = 10;

    // The range fitted to these curves: every incidence, and in the sky from the lowest to the
    // highest point shown (a secondary curve only as far as kSecondaryReach above its bows'
    // rainbow rays, BandRainbowRay's), a degree more each way, rounded out to the ticks. With no
    // curve, the primary's 0 to 45.
    static PlotRange fittedTo(std::span<const BandCurve* const> curves);

    PlotRange() : PlotRange(kAllIncidence, {0, 45}) {}
    PlotRange(AxisSpan incidence, AxisSpan sky);

    AxisSpan incidence() const { return incidence_; }
    AxisSpan sky() const { return sky_; }
    bool isFitted() const { return incidence_ == fittedIncidence_ && sky_ == fittedSky_; }

    // In by kZoomStep per step (out for steps < 0) about the point (incidence, sky) in degrees,
    // which stays where it is on the plot; each axis kept within the whole plot and no narrower
    // than its least span, where it stops.
    void zoom(double steps, double atIncidence, double atSky);
    // Moved by these fractions of the spans shown (positive: to greater angles), stopping at the
    // plot's edges.
    void pan(double incidenceFraction, double skyFraction);
    // Back to the fitted range.
    void fit();

    // Round steps for the ticks of each axis, for the spans shown, in at most so many intervals.
    double incidenceTickStep(int mostIntervals = kMostTickIntervals) const;
    double skyTickStep(int mostIntervals = kMostTickIntervals) const;

    friend bool operator==(const PlotRange&, const PlotRange&) = default;

  private:
    AxisSpan incidence_;
    AxisSpan sky_;
    AxisSpan fittedIncidence_;
    AxisSpan fittedSky_;
};

} // namespace passes

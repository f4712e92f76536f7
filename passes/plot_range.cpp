// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/plot_range.h"

#include <algorithm>
#include <cmath>

#include "passes/rainbow_rays.h"

namespace passes {

namespace {

// A span of this length about `centre` kept inside `bounds`: shifted back where it runs over.
AxisSpan placed(double centre, double length, AxisSpan bounds) {
    length = std::min(length, bounds.length());
    double low = centre - length / 2;
    low = std::clamp(low, bounds.low, bounds.high - length);
    return {low, low + length};
}

AxisSpan zoomed(AxisSpan span, double factor, double at, double least, AxisSpan bounds) {
    const double length = std::clamp(span.length() / factor, least, bounds.length());
    // The anchor keeps its fraction of the span.
    const double fraction = span.length() > 0 ? (at - span.low) / span.length() : 0.5;
    const double low = at - fraction * length;
    return placed(low + length / 2, length, bounds);
}

AxisSpan roundedOut(AxisSpan span, AxisSpan bounds, int mostIntervals) {
    const double step = RoundTickStep(std::max(span.length(), 1e-9), mostIntervals);
    return {std::max(bounds.low, std::floor(span.low / step) * step),
            std::min(bounds.high, std::ceil(span.high / step) * step)};
}

} // namespace

double RoundTickStep(double length, int mostIntervals) {
    const double least = length / mostIntervals;
    double power = std::pow(10.0, std::floor(std::log10(least)));
    for (;;) {
        for (const double mantissa : {1.0, 2.0, 5.0})
            // A hair of tolerance, so that 45 ÷ 9 is a step of 5 and not of 10.
            if (mantissa * power >= least * (1 - 1e-12))
                return mantissa * power;
        power *= 10;
    }
}

int TickDecimals(double step) {
    int decimals = 0;
    while (decimals < 6 && std::abs(step - std::round(step)) > 1e-9 * std::max(1.0, step)) {
        step *= 10;
        ++decimals;
    }
    return decimals;
}

PlotRange PlotRange::fittedTo(std::span<const BandCurve* const> curves) {
    double highestSecondaryBow = -1;
    for (const BandCurve* curve : curves)
        if (curve->bow == Bow::Secondary)
            highestSecondaryBow = std::max(
                highestSecondaryBow,
                static_cast<double>(BandRainbowRay(curve->band, curve->bow).skyAngle.value()));
    double lowest = kAllSky.high;
    double highest = kAllSky.low;
    for (const BandCurve* curve : curves) {
        const bool secondary = curve->bow == Bow::Secondary;
        for (const CurvePoint& point : curve->points) {
            if (!point.skyAngle)
                continue;
            const auto sky = static_cast<double>(point.skyAngle->value());
            if (secondary && sky > highestSecondaryBow + kSecondaryReach)
                continue;
            lowest = std::min(lowest, sky);
            highest = std::max(highest, sky);
        }
    }
    if (lowest > highest)
        return PlotRange();
    return {kAllIncidence, roundedOut({lowest - 1, highest + 1}, kAllSky, kMostTickIntervals)};
}

PlotRange::PlotRange(AxisSpan incidence, AxisSpan sky)
    : incidence_(incidence), sky_(sky), fittedIncidence_(incidence), fittedSky_(sky) {}

void PlotRange::zoom(double steps, double atIncidence, double atSky) {
    const double factor = std::pow(kZoomStep, steps);
    incidence_ = zoomed(incidence_, factor, atIncidence, kLeastIncidence, kAllIncidence);
    sky_ = zoomed(sky_, factor, atSky, kLeastSky, kAllSky);
}

void PlotRange::pan(double incidenceFraction, double skyFraction) {
    const auto moved = [](AxisSpan span, double fraction, AxisSpan bounds) {
        return placed((span.low + span.high) / 2 + fraction * span.length(), span.length(), bounds);
    };
    incidence_ = moved(incidence_, incidenceFraction, kAllIncidence);
    sky_ = moved(sky_, skyFraction, kAllSky);
}

void PlotRange::fit() {
    incidence_ = fittedIncidence_;
    sky_ = fittedSky_;
}

double PlotRange::incidenceTickStep(int mostIntervals) const {
    return RoundTickStep(incidence_.length(), mostIntervals);
}

double PlotRange::skyTickStep(int mostIntervals) const {
    return RoundTickStep(sky_.length(), mostIntervals);
}

} // namespace passes

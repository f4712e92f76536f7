// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/deviation_curve.h"

#include <optional>
#include <stdexcept>

#include "numbers/text_conversion.h"
#include "optics/band_table.h"
#include "optics/exit_angle.h"
#include "optics/orders.h"
#include "optics/rainbow_ray.h"
#include "passes/start_up.h"

namespace passes {

namespace {

numbers::Extended bandIndex(std::size_t band) {
    return numbers::Extended(optics::kBandTable.at(band).relativeIndex());
}

// For one reflection the ray seen is turned back by twice the exit angle from the antisolar
// point; doubling is exact, so the sky angle carries the exit angle's digits.
numbers::Extended primarySkyAngle(numbers::Extended exitAngle) {
    return numbers::deg(numbers::Extended(2) * exitAngle);
}

// A bow's radius as its distance from the antisolar point, whichever point it is measured from.
numbers::Extended fromAntisolarPoint(numbers::Extended skyRadius, bool aroundSun) {
    return aroundSun ? numbers::Extended(180) - skyRadius : skyRadius;
}

// The band's ray from an angle already read: for the primary through the entry that `trace`
// traced once for every band, as a pass traces it.
void traceBand(CurvePoint& point, const numbers::NumberModelScope& numberModel,
               optics::UndrawnTrace* trace, std::size_t band, Bow bow, CurveDrop drop) {
    try {
        if (bow == Bow::Primary) {
            const numbers::Extended exitAngle = trace->exitAngle(bandIndex(band));
            point.skyAngle = primarySkyAngle(exitAngle);
            point.exitAngle = exitAngle;
            return;
        }
        const optics::OrderedExit exit = optics::TraceOrder(
            numberModel, point.incidenceAngle, drop.radius, bandIndex(band), static_cast<int>(bow));
        point.skyAngle = fromAntisolarPoint(exit.skyRadius, exit.aroundSun);
        point.exitAngle = exit.exitAngle;
    } catch (const std::runtime_error& failure) {
        point.exitAngle.reset();
        point.skyAngle.reset();
        point.failure = failure.what();
    }
}

// One angle's points for each band of `curves`, appended.
void appendPoints(std::vector<BandCurve>& curves, const numbers::NumberModelScope& numberModel,
                  std::string_view angleText, char decimalSeparator, Bow bow, CurveDrop drop) {
    CurvePoint entry{std::string(angleText), numbers::Extended(0), {}, {}, {}};
    std::optional<optics::UndrawnTrace> trace;
    bool entered = false;
    try {
        entry.incidenceAngle = numbers::RealFromText(numberModel, angleText, decimalSeparator);
        // The steps before the band's index and every stroke's columns, as the pass runs them.
        if (bow == Bow::Primary)
            trace.emplace(numberModel, entry.incidenceAngle, drop.radius, drop.pictureWidth);
        entered = true;
    } catch (const std::runtime_error& failure) {
        // Before the bands part: every band fails alike.
        entry.failure = failure.what();
    }
    for (BandCurve& curve : curves) {
        curve.points.push_back(entry);
        if (entered)
            traceBand(curve.points.back(), numberModel, trace ? &*trace : nullptr, curve.band, bow,
                      drop);
    }
}

} // namespace

const numbers::DecimalSteps& CurveAngles() {
    static const numbers::DecimalSteps angles("0", "90", "0.2", '.');
    return angles;
}

CurvePoint CurvePointAt(const numbers::NumberModelScope& numberModel, std::size_t band, Bow bow,
                        std::string_view angleText, char decimalSeparator, CurveDrop drop) {
    std::vector<BandCurve> curves{{band, bow, {}}};
    appendPoints(curves, numberModel, angleText, decimalSeparator, bow, drop);
    return std::move(curves.front().points.front());
}

std::vector<BandCurve> ComputeBandCurves(const numbers::NumberModelScope& numberModel,
                                         std::span<const std::size_t> bands, Bow bow,
                                         const numbers::DecimalSteps& angles, CurveDrop drop) {
    std::vector<BandCurve> curves;
    for (const std::size_t band : bands) {
        curves.push_back({band, bow, {}});
        curves.back().points.reserve(angles.count());
    }
    for (std::uint64_t row = 0; row < angles.count(); ++row)
        appendPoints(curves, numberModel, angles.text(row), '.', bow, drop);
    return curves;
}

BandCurve ComputeBandCurve(const numbers::NumberModelScope& numberModel, std::size_t band, Bow bow,
                           const numbers::DecimalSteps& angles, CurveDrop drop) {
    const std::size_t bands[] = {band};
    return std::move(ComputeBandCurves(numberModel, bands, bow, angles, drop).front());
}

RainbowRayMark ComputeRainbowRay(const numbers::NumberModelScope& numberModel, std::size_t band,
                                 Bow bow) {
    const optics::RainbowRayAngles ray =
        optics::RainbowRay(numberModel, bandIndex(band), static_cast<int>(bow), kStartUpRadius);
    return {ray.incidenceAngle, fromAntisolarPoint(ray.skyRadius, ray.aroundSun)};
}

} // namespace passes

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/deviation_curve.h"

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

void traceInto(CurvePoint& point, const numbers::NumberModelScope& numberModel, std::size_t band,
               Bow bow, CurveDrop drop) {
    if (bow == Bow::Primary) {
        // The steps before the band's index and every stroke's columns, as the pass runs them.
        optics::UndrawnTrace trace(numberModel, point.incidenceAngle, drop.radius,
                                   drop.pictureWidth);
        const numbers::Extended exitAngle = trace.exitAngle(bandIndex(band));
        point.skyAngle = primarySkyAngle(exitAngle);
        point.exitAngle = exitAngle;
        return;
    }
    const optics::OrderedExit exit = optics::TraceOrder(
        numberModel, point.incidenceAngle, drop.radius, bandIndex(band), static_cast<int>(bow));
    point.skyAngle = fromAntisolarPoint(exit.skyRadius, exit.aroundSun);
    point.exitAngle = exit.exitAngle;
}

} // namespace

const numbers::DecimalSteps& CurveAngles() {
    static const numbers::DecimalSteps angles("0", "90", "0.1", '.');
    return angles;
}

CurvePoint CurvePointAt(const numbers::NumberModelScope& numberModel, std::size_t band, Bow bow,
                        std::string_view angleText, char decimalSeparator, CurveDrop drop) {
    CurvePoint point{std::string(angleText), numbers::Extended(0), {}, {}, {}};
    try {
        point.incidenceAngle = numbers::RealFromText(numberModel, angleText, decimalSeparator);
        traceInto(point, numberModel, band, bow, drop);
    } catch (const std::runtime_error& failure) {
        point.exitAngle.reset();
        point.skyAngle.reset();
        point.failure = failure.what();
    }
    return point;
}

BandCurve ComputeBandCurve(const numbers::NumberModelScope& numberModel, std::size_t band, Bow bow,
                           const numbers::DecimalSteps& angles, CurveDrop drop) {
    BandCurve curve{band, bow, {}};
    curve.points.reserve(angles.count());
    for (std::uint64_t row = 0; row < angles.count(); ++row)
        curve.points.push_back(CurvePointAt(numberModel, band, bow, angles.text(row), '.', drop));
    return curve;
}

RainbowRayMark ComputeRainbowRay(const numbers::NumberModelScope& numberModel, std::size_t band,
                                 Bow bow) {
    const optics::RainbowRayAngles ray =
        optics::RainbowRay(numberModel, bandIndex(band), static_cast<int>(bow), kStartUpRadius);
    return {ray.incidenceAngle, fromAntisolarPoint(ray.skyRadius, ray.aroundSun)};
}

} // namespace passes

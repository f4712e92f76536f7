// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/deviation_curve.h"

#include <stdexcept>

#include "numbers/text_conversion.h"
#include "optics/band_table.h"
#include "optics/exit_angle.h"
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

} // namespace

const numbers::DecimalSteps& CurveAngles() {
    static const numbers::DecimalSteps angles("0", "90", "0.1", '.');
    return angles;
}

CurvePoint CurvePointAt(const numbers::NumberModelScope& numberModel, std::size_t band, Bow bow,
                        std::string_view angleText, char decimalSeparator, CurveDrop drop) {
    (void)bow;
    CurvePoint point{std::string(angleText), numbers::Extended(0), {}, {}, {}};
    try {
        point.incidenceAngle = numbers::RealFromText(numberModel, angleText, decimalSeparator);
        // The steps before the band's index and every stroke's columns, as the pass runs them.
        optics::UndrawnTrace trace(numberModel, point.incidenceAngle, drop.radius,
                                   drop.pictureWidth);
        const numbers::Extended exitAngle = trace.exitAngle(bandIndex(band));
        point.skyAngle = primarySkyAngle(exitAngle);
        point.exitAngle = exitAngle;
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
    (void)bow;
    const optics::RainbowRayAngles ray =
        optics::RainbowRay(numberModel, bandIndex(band), 1, kStartUpRadius);
    return {ray.incidenceAngle, ray.bowAngle()};
}

} // namespace passes

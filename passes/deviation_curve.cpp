// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/deviation_curve.h"

#include "optics/band_table.h"
#include "optics/rainbow_ray.h"
#include "passes/column_tracer.h"
#include "passes/start_up.h"

namespace passes {

namespace {

numbers::Extended bandIndex(std::size_t band) {
    return numbers::Extended(optics::kBandTable.at(band).relativeIndex());
}

// One angle's points for each band of `curves`, appended.
void appendPoints(std::vector<BandCurve>& curves, const numbers::NumberModelScope& numberModel,
                  std::string_view angleText, char decimalSeparator, Bow bow, CurveDrop drop) {
    ColumnTracer tracer(numberModel, angleText, decimalSeparator, drop.radius, drop.pictureWidth,
                        static_cast<int>(bow));
    for (BandCurve& curve : curves) {
        ColumnEnd end = tracer.trace(bandIndex(curve.band));
        CurvePoint& point = curve.points.emplace_back(CurvePoint{
            std::string(angleText), tracer.incidenceAngle(), {}, {}, std::move(end.failure)});
        if (end.exit) {
            point.exitAngle = end.exit->exitAngle;
            point.skyAngle = end.exit->skyAngle();
        }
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
    return {ray.incidenceAngle, FromAntisolarPoint(ray.skyRadius, ray.aroundSun)};
}

} // namespace passes

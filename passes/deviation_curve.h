// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The deviation curve of a band: where in the sky its ray leaves the drop, against the angle of
// incidence, computed from the exit angles without drawing. Each point is what a recompute pass
// with that band ticked would give at that angle: the same value, or the same failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/decimal_steps.h"
#include "numbers/extended.h"

namespace passes {

// The bow a curve belongs to, by the number of reflections inside the drop.
enum class Bow : int { Primary = 1, Secondary = 2 };

// The drop the curve's rays are traced through: the radius and the picture width that decide
// a ray's last digits and where its strokes fail, as in a pass.
struct CurveDrop {
    std::int32_t radius = 150;
    std::int32_t pictureWidth = 560;
};

struct CurvePoint {
    std::string angleText;            // the angle of incidence as typed, degrees
    numbers::Extended incidenceAngle; // that text read; 0 where the text does not read
    // The exit angle, radians (for the primary the pass's ExitAngle), and the angle in the sky
    // between the ray that leaves the drop, as the eye sees it, and the antisolar point,
    // degrees (0 to 180); empty where the ray fails, which `failure` then names. The primary
    // fails where a pass would, its strokes' columns included; the secondary, which no pass
    // draws, where its path's arithmetic does.
    std::optional<numbers::Extended> exitAngle;
    std::optional<numbers::Extended> skyAngle;
    std::string failure;
};

struct RainbowRayMark {
    numbers::Extended incidenceAngle; // α*, degrees
    numbers::Extended skyAngle;       // the bow's radius about the antisolar point, degrees
};

struct BandCurve {
    std::size_t band = 0;
    Bow bow = Bow::Primary;
    std::vector<CurvePoint> points;
};

// The angles of incidence every curve is computed at: 0 to 90 degrees in steps of 0.2, finer
// than a pixel of the plot.
const numbers::DecimalSteps& CurveAngles();

// One point of the band's curve at the angle text, read with this separator.
CurvePoint CurvePointAt(const numbers::NumberModelScope& numberModel, std::size_t band, Bow bow,
                        std::string_view angleText, char decimalSeparator, CurveDrop drop);

// The curves of these bands at every angle of `angles`, each angle read and, for the primary,
// its entry into the drop traced once for all of them as a pass does; and one band's.
std::vector<BandCurve> ComputeBandCurves(const numbers::NumberModelScope& numberModel,
                                         std::span<const std::size_t> bands, Bow bow,
                                         const numbers::DecimalSteps& angles, CurveDrop drop = {});
BandCurve ComputeBandCurve(const numbers::NumberModelScope& numberModel, std::size_t band, Bow bow,
                           const numbers::DecimalSteps& angles, CurveDrop drop = {});

// The band's rainbow ray for this bow, for the window's start-up radius: where its curve is
// flat and its light bunches.
RainbowRayMark ComputeRainbowRay(const numbers::NumberModelScope& numberModel, std::size_t band,
                                 Bow bow);

} // namespace passes

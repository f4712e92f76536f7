// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The numbers of the curve window's views, which the window only converts and paints: which
// curves are shown, the cursor, each curve's point at the ray the main picture shows, the
// values table, and the facts a saved view carries.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "optics/band_table.h"
#include "passes/bundle_view.h"
#include "passes/deviation_curve.h"
#include "passes/picture_facts.h"

namespace passes {

// What the views are made from: the main window's inputs as its edits and check boxes hold
// them, and the bows ticked in the curve window.
struct CurveViewInputs {
    std::string angleText;
    std::string radiusText;
    std::array<bool, optics::kBandCount> ticked{};
    bool primary = true;
    bool secondary = false;
    char decimalSeparator = '.';
};

// What the main picture shows: the inputs of the command that drew it and the bands it traced.
struct DrawnRays {
    std::string angleText;
    std::string radiusText;
    char decimalSeparator = '.';
    std::int32_t pictureWidth = 0;
    std::array<bool, optics::kBandCount> traced{};
};

struct ShownCurve {
    std::size_t band = 0;
    Bow bow = Bow::Primary;
};

// The views, each with its name (a tab's caption, a saved picture's title) and the file name a
// save proposes, without its suffix.
enum class CurveView { Curve, Bundle };
std::string_view CurveViewTitle(CurveView view);
std::string_view CurveViewFileName(CurveView view);

// The bows ticked, primary first.
std::vector<Bow> TickedBows(const CurveViewInputs& inputs);
// Every ticked band for each ticked bow: the primary's in table order, then the secondary's.
std::vector<ShownCurve> ShownCurves(const CurveViewInputs& inputs);

// An angle in degrees in the hundredths the views set and show it in, rounded to nearest, ties
// away from zero; an angle from 0 to 90 lies far inside their range.
std::int64_t HundredthsOfDegrees(long double degrees);

// The bundle the bundle view draws: every ticked band for each ticked bow's order; with no bow,
// the bare drop (no band, and order 1 for the drop alone). The ray count is left as it is.
BundleView ShownBundle(const CurveViewInputs& inputs);

// The cursor at the angle text, in hundredths of a degree (HundredthsOfDegrees); none for a text
// that does not read or an angle outside 0 to 90 degrees.
std::optional<std::int64_t> CursorHundredths(std::string_view angleText, char decimalSeparator);

// The curve's point at the band's ray the main picture shows: none without a picture, for a
// band its command did not trace, a radius that does not read, or a ray that fails there (the
// main window has shown that failure already).
std::optional<CurvePoint> DrawnRayPoint(std::size_t band, Bow bow,
                                        const std::optional<DrawnRays>& drawn);

// Tab-separated lines: a heading ("Angolo di incidenza (°)", then "Rosso (°)", "Rosso
// secondario (°)" for each curve), then a line for each angle of CurveAngles() with each
// curve's distance from the antisolar point, empty where its ray fails. Every curve holds its
// points at CurveAngles(); texts with the given separator.
std::string CurveValuesTable(std::span<const BandCurve* const> curves, char decimalSeparator);

// The facts a saved picture of a view carries: the main window's inputs, the bows, and for the
// curve its shown curves' rainbow rays, for the bundle its rays (`bundleRays`, drawn for the
// orders of the bows ticked). `width` and `height` are the saved picture's.
PictureFacts CurveViewFacts(const CurveViewInputs& inputs, CurveView view, std::string program,
                            std::int32_t width, std::int32_t height, std::uint64_t bundleRays);

} // namespace passes

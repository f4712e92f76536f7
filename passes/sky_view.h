// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The numbers of the curve window's sky view, which the window only paints: the sky's colour
// from the sky table over the view's angles, its luminance profile, where each bow's light peaks
// and the dark band lies, the colour at the bows' edges in words, the rays the main window shows
// at their places in the sky, and the values table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "colour/colour.h"
#include "numbers/decimal_steps.h"
#include "passes/curve_views.h"
#include "passes/sky_table.h"
#include "raster/picture.h"

namespace passes {

// Thrown out of ComputeSkyView when its caller asks it to stop.
struct SkyViewCancelled : std::runtime_error {
    SkyViewCancelled() : std::runtime_error("The sky's computation was stopped") {}
};

// The angles the view shows, degrees from the antisolar point in steps of 0.05: to 60, past the
// secondary, or to 180 once an order of 3 or more, whose bows lie around the sun, is asked.
numbers::DecimalSteps SkyViewAngles(const SkySettings& settings);

// A bow's light in the sky, in degrees from the antisolar point: where it peaks and its edges,
// where on either side its light has fallen nine tenths of the way to the least light within 3
// degrees there (the dark sky beyond it, or the light of the sky around it), and the colour at
// each edge in words (ColourWord).
struct SkyBow {
    int order = 1;
    double peak = 0;
    double innerEdge = 0;
    double outerEdge = 0;
    std::string innerColour;
    std::string outerColour;
};

// The darkest stretch between the primary and the secondary: from the primary's outer edge to
// the secondary's inner edge, and the least luminance there (1 the brightest of the view).
struct SkyDarkBand {
    double from = 0;
    double to = 0;
    double leastLuminance = 0;
};

struct SkyViewNumbers {
    SkySettings settings;
    std::vector<double> angles;          // the view's angles, degrees
    std::vector<colour::Xyz> colours;    // at each angle, as SkyColours gives them
    std::vector<SkyBow> bows;            // for each ticked order from 1 whose bow is in view
    std::optional<SkyDarkBand> darkBand; // with both the primary and the secondary in view
};

// The view's numbers for these settings over SkyViewAngles, on `settings.jobs` threads. Calls
// `progress(done, total)` as wavelengths are done and asks `stop()` after each; when it answers
// true, throws SkyViewCancelled, the wavelengths in hand on the other threads finished first.
// Throws what SkyColours throws.
SkyViewNumbers
ComputeSkyView(const SkySettings& settings, const std::function<bool()>& stop = {},
               const std::function<void(std::uint64_t, std::uint64_t)>& progress = {});

// The sky's picture of this size, the antisolar point at its centre and the view's last angle
// at half its lesser side, as DrawSky paints it. Throws EOutOfResources for a picture too large.
raster::Picture SkyViewPicture(const SkyViewNumbers& numbers, std::int32_t width,
                               std::int32_t height);

// The hue of a colour in a word, as the view describes it: "nero" without light, "bianco" for a
// colour less than a tenth of the way from D65's white to the spectrum's edge, else the name of
// its dominant wavelength ("viola" below 450 nm, "blu", "azzurro" from 480, "verde" from 500,
// "giallo" from 560, "arancione" from 585, "rosso" from 610) or "porpora" on the line of
// purples, followed by " pallido" below a third of the way. Never fails.
std::string ColourWord(const colour::Xyz& colour);

// Each shown curve's ray that the main picture shows, at its angle from the antisolar point
// (DrawnRayPoint's sky angle); nothing for a curve with no drawn ray.
struct SkyRayMark {
    std::size_t band = 0;
    Bow bow = Bow::Primary;
    double skyAngle = 0;
};
std::vector<SkyRayMark> SkyRayMarks(const CurveViewInputs& inputs,
                                    const std::optional<DrawnRays>& drawn);

// The view in words for a screen reader: each bow's peak with its edges and their colours, the
// dark band, and the marked rays; angles to two decimals with the separator. Never fails.
std::string SkyViewDescription(const SkyViewNumbers& numbers, const std::vector<SkyRayMark>& marks,
                               char decimalSeparator);

// Tab-separated lines: the heading "Angolo dal punto antisolare (°)", "X", "Y", "Z", "x", "y",
// "R", "G", "B", then a line for each angle: X, Y, Z, x and y in the shortest form that reads
// back to the same double (x and y empty without light), with the separator, and the 8-bit sRGB.
std::string SkyValuesTable(const SkyViewNumbers& numbers, char decimalSeparator);

} // namespace passes

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sky around the antisolar point as the eye sees it: sunlight of a spectrum scattered by
// drops of water at a temperature, each wavelength's light per solid angle integrated over the
// drop as a sphere (optics::IntegrateLight), blurred by the sun's disc, summed into the CIE 1931
// colour of each angle and its sRGB. As a CSV table over angles from the antisolar point, and as
// the picture of the sky around it.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "colour/colour.h"
#include "numbers/decimal_steps.h"
#include "optics/bundle.h"
#include "raster/picture.h"

namespace passes {

// The sun's disc as the sky sees it: 0.53 degrees across, its light across a bow falling off as
// √(ρ² − t²) at the distance t from its centre (a uniform disc seen edge-on along one line).
inline constexpr long double kSunRadiusDegrees = 0.265L;

enum class SunShape { Disc, Point };

struct SkySettings {
    std::vector<int> orders{1, 2}; // 0, the reflection off the drop, to optics::kMaxOrder
    long double temperatureC = 20;
    SunShape sun = SunShape::Disc;
    colour::SunSpectrum spectrum = colour::SunSpectrum::D65;
    optics::Polarisation polarisation = optics::Polarisation::Unpolarised;
    unsigned jobs = 1; // the threads the wavelengths are made on; the table is the same for any
};

// The sky at each angle of `angles` (degrees from the antisolar point, increasing within
// 0 … 180): its tristimulus X, Y, Z, normalised so that the largest Y among them is 1 (all 0
// where no light arrives at any). With the disc, the light per solid angle in rings of 0.01
// degrees is blurred by the sun's kernel, its rings beyond 0 and 180 degrees taken from those
// within, as the sky around either pole is the same on both sides; with a point sun each angle
// holds the light of its own ring, half a step to either side. Throws what the water's index and
// IntegrateLight throw (a temperature outside −10 … 40 °C, an order out of range);
// `wavelengthsDone`, if given, is told how many of the spectrum's wavelengths are done.
std::vector<colour::Xyz> SkyColours(const SkySettings& settings,
                                    const numbers::DecimalSteps& angles,
                                    const std::function<void(std::uint64_t)>& wavelengthsDone = {});

// The table: the header row "angle,X,Y,Z,x,y,R,G,B", then one row per angle: its text as
// `angles` gives it, X, Y and Z, the chromaticity x and y (both empty where X + Y + Z = 0),
// each in the shortest form that reads back to the same double, and the 8-bit sRGB of
// colour::srgb8. Rows end in CR LF. Throws what SkyColours throws, before anything is written.
void WriteSkyTable(const SkySettings& settings, const numbers::DecimalSteps& angles,
                   const std::function<void(std::string_view)>& write,
                   const std::function<void(std::uint64_t)>& wavelengthsDone = {});

// The sky around the antisolar point at the picture's centre, each pixel at the angle from it
// in proportion to its distance, the last of `angles` at half the picture's lesser side (an
// azimuthal equidistant view), in the colour of the nearest angle of the table; black beyond the
// table's angles. Throws what SkyColours throws and EOutOfResources for a picture too large.
raster::Picture DrawSky(const SkySettings& settings, const numbers::DecimalSteps& angles,
                        std::int32_t width, std::int32_t height,
                        const std::function<void(std::uint64_t)>& wavelengthsDone = {});

} // namespace passes

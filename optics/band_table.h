// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The seven colour bands the program can trace, in the fixed order of tracing.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "raster/colour.h"
#include "water/air.h"

namespace optics {

// The air that every relative index of the table is taken against.
using water::kAirIndex;

struct Band {
    std::string_view key;     // the colour word that names the band's controls
    std::string_view caption; // the caption of its check box
    raster::Colour colour;    // every pixel of the band's ray path
    long double waterIndex;   // refractive index of water for the band
    // WaterIndex ÷ AirIndex in extended precision, from the two decimal constants each rounded
    // to extended; it must not be formed in double, which is one unit too high for three bands.
    long double relativeIndex() const { return waterIndex / kAirIndex; }
};

inline constexpr std::size_t kBandCount = 7;

// The draw colours are the pictures' own, not the colours the names suggest: the last three are
// aqua, pure blue and purple, and green is the half-intensity one. Every pixel of every path
// depends on them, so they are not to be "corrected".
inline constexpr std::array<Band, kBandCount> kBandTable{{
    {"Rosso", "Rosso", raster::Colour::fromRgb(255, 0, 0), 1.331L},
    {"Arancio", "Arancione", raster::Colour::fromRgb(255, 160, 0), 1.332L},
    {"Giallo", "Giallo", raster::Colour::fromRgb(255, 255, 0), 1.3336L},
    {"Verde", "Verde", raster::Colour::fromRgb(0, 128, 0), 1.3357L},
    {"Blu", "Blu", raster::Colour::fromRgb(0, 255, 255), 1.338L},
    {"Indaco", "Indaco", raster::Colour::fromRgb(0, 0, 255), 1.3412L},
    {"Viola", "Viola", raster::Colour::fromRgb(128, 0, 128), 1.3448L},
}};

} // namespace optics

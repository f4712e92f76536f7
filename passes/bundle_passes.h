// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The bundle of parallel rays without the window: drawn onto a scene, band by band, or counted
// into a histogram of where its light leaves the drop, written as CSV.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "optics/band_table.h"
#include "optics/bundle.h"
#include "optics/ray_path.h"
#include "passes/exit_angle_table.h"
#include "passes/start_up.h"
#include "raster/scene.h"

namespace passes {

struct BundlePicture {
    std::string radius{kStartUpRadiusText}; // read as the window reads it
    std::array<bool, optics::kBandCount> ticked{};
    std::uint64_t rayCount = 1;
    int order = 1;
    // Told of every point each band plots, if given.
    std::array<optics::PlotObserver*, optics::kBandCount> observers{};
    // Told, if given, how many of the ticked bands are drawn, after each.
    std::function<void(std::uint64_t bandsDrawn)> bandDrawn;
};

// The fresh picture with the drop and its axes, then each ticked band's bundle in table order,
// in the band's colour. Throws EConvertError before anything is drawn when the radius does not
// read, and a ray's failure where it arises, the picture holding what was drawn until then.
void DrawBundlePicture(raster::Scene& scene, const BundlePicture& bundle);

struct ExitHistogramSettings {
    std::string radius{kStartUpRadiusText};
    std::vector<TableColumn> columns; // each index's rays, under its key
    std::uint64_t rayCount = 1;
    // The light integrated over the heights (optics::IntegrateLight), not counted ray by ray.
    bool integrated = false;
    std::vector<int> orders{1}; // each ray followed for each of these, their light summed
    long double binWidth = 1;   // degrees
    optics::Polarisation polarisation = optics::Polarisation::Unpolarised;
    optics::Weighting weighting = optics::Weighting::Slice;
    char separator = '.';
    unsigned jobs = 1; // the threads the rays are counted on; the table is the same for any
};

// The header row "from,to,<key>_rays,<key>_light,…" (no rays where the light is integrated),
// then one row per bin of the histogram from the antisolar point (0°) to the sun (180°): its
// edges in degrees, and for each column the rays that leave in it and their light, all written
// with the separator (quoted where it is a comma), rows ending in CR LF. The light of a counted
// slice is in units of one ray's sunlight; integrated, in units of the slice's sunlight; for the
// sphere, per steradian, each height b carrying b·db (the sunlight on the whole drop ½). Throws
// EConvertError for a radius that does not read and a ray's failure, before anything is written.
// `raysCounted`, if given, is told how many of all the columns' rays are counted as the counting
// goes on.
void WriteExitHistogram(const ExitHistogramSettings& settings,
                        const std::function<void(std::string_view)>& write,
                        const std::function<void(std::uint64_t)>& raysCounted = {});

} // namespace passes

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the light of the curve window's bundle leaves the drop, band by band, as its view plots
// it: integrated over the rays' heights (optics::IntegrateLight), not counted, in bins of about
// a tenth of a degree. Geometric optics puts a peak of no width at each bow, where the light per
// degree grows without bound; a bin that holds the bow somewhere inside it would show a height
// set by where the bin's edge happens to fall. So each bow's bins are laid out from the
// antisolar point to end exactly at the bow, and the bands' peaks then differ only as their
// light does. The window makes it on a thread of its own, which stops early when a newer one
// supersedes it.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "optics/bundle.h"
#include "passes/bundle_view.h"

namespace passes {

// The bins' width is the nearest to this that divides the bow's radius into whole bins.
inline constexpr long double kLightBinWidth = 0.1;

struct LightBin {
    double from = 0; // degrees from the antisolar point
    double to = 0;
    // For the slice, per degree of sky, as a share of the sunlight on the slice; for the sphere,
    // per steradian, in the same unit weighted by each ray's height (the --histogram table's).
    double light = 0;
};

struct BandLight {
    std::size_t band = 0;
    // From the antisolar point out: each bow's own bins on its own side (the primary's light
    // leaves inside its bow, the secondary's outside), and none of either between the two.
    std::vector<LightBin> bins;
    // The bin where the light is greatest, the first of equals.
    std::size_t brightestBin() const;
};

struct BundleLight {
    optics::Weighting weighting = optics::Weighting::Slice;
    std::vector<BandLight> bands; // as the view lists them
};

// The light as the view's values table, tab-separated, rows ending in LF: the header "Banda",
// "Da (°)", "A (°)" and "Luce per grado" (for the sphere "Luce per steradiante"), then a row
// for each band's bin, numbers written with the separator as RealToText does.
std::string LightTable(const BundleLight& light, char decimalSeparator);

// Each band of the view with every order of the view (1 and 2, the bows), its ray count and
// radius aside: the drop is the start-up one, a radius changes no direction. Looks at `stop`
// between bows and gives nothing once asked to stop; tells `progress`, if given, the share made
// so far (0 … 1). Throws what IntegrateLight throws.
std::optional<BundleLight> IntegrateBundleLight(const BundleView& view, optics::Weighting weighting,
                                                std::stop_token stop = {},
                                                const std::function<void(double)>& progress = {});

} // namespace passes

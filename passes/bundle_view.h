// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// A bundle of parallel rays through the drop for several bands at once: its picture, the drop
// with its axes and every band's rays for every order shown, and where each band's light
// leaves, its orders summed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "numbers/extended.h"
#include "optics/bundle.h"
#include "passes/start_up.h"
#include "raster/scene.h"

namespace passes {

struct BundleView {
    std::vector<std::size_t> bands; // in the band table's order, which is the order drawn
    std::vector<int> orders{1};     // the numbers of reflections shown
    std::uint64_t rayCount = 20;
    std::int32_t dropRadius = kStartUpRadius;
};

// A fresh picture of the scene's size with the drop and its axes, then each band's bundle for
// each order, bands in order. Throws what DrawBundle throws; what was drawn before stays.
void DrawBundleView(raster::Scene& scene, const BundleView& view);

// Each band's histogram, in the order of `view.bands`, in bins of `binWidth` degrees from the
// antisolar point.
std::vector<optics::ExitHistogram> CountBundleView(const BundleView& view,
                                                   numbers::Extended binWidth);

} // namespace passes

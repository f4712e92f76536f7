// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Each band's rainbow ray of each bow, as every view shows it: the value labels' tooltips, the
// picture menu's entries that set the angle to it, and the curve window's marks.
#pragma once

#include <cstddef>

#include "passes/deviation_curve.h"

namespace passes {

// The band's rainbow ray for this bow (ComputeRainbowRay, the start-up radius), found for all
// seven bands of the bow when first asked for and kept: some milliseconds a band, and within the
// digits the views show it does not depend on the radius. Safe to ask from any thread; a band
// outside the table throws std::out_of_range.
const RainbowRayMark& BandRainbowRay(std::size_t band, Bow bow);

} // namespace passes

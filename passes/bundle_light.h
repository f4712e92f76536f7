// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the light of the curve window's bundle leaves the drop, band by band, as its view plots
// it: counted over a bundle of its own, far denser than the rays drawn, in bins a tenth of a
// degree wide, so that no band's peak owes its height to where a bin edge falls beside its bow.
// The count takes about a second on one thread; the window makes it on a thread of its own,
// which stops early when a newer count supersedes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "optics/bundle.h"
#include "passes/bundle_view.h"

namespace passes {

inline constexpr std::uint64_t kLightRays = 200'000;
inline constexpr long double kLightBinWidth = 0.1;

struct LightPoint {
    double skyAngle = 0; // degrees from the antisolar point: the bin's middle
    double light = 0;    // per degree of sky, as a fraction of the light entering the bundle
};

struct BundleLight {
    std::vector<std::size_t> bands; // as the view lists them
    std::uint64_t rayCount = kLightRays;
    std::vector<optics::ExitHistogram> histograms; // one for each band, its orders summed

    // The band's light (the i-th of `bands`) bin by bin.
    std::vector<LightPoint> curve(std::size_t i) const;
    // The bin where the band's light is greatest, the first of equals.
    std::size_t brightestBin(std::size_t i) const;
};

// The light as the view's values table, tab-separated, rows ending in LF: the header
// "Distanza dal punto antisolare (°)" and "<band> (luce per grado)" for each band, then a row
// per bin, its middle and each band's light, written with the separator as RealToText does.
std::string LightTable(const BundleLight& light, char decimalSeparator);

// Each band of the view counted over kLightRays rays in bins of kLightBinWidth, every order of
// the view summed, the view's own ray count and radius aside (the drop is the start-up one, a
// radius changes no direction). Looks at `stop` between pieces of a few thousand rays and gives
// nothing once asked to stop; tells `progress`, if given, the share counted so far (0 … 1).
// Throws what CountBundle throws.
std::optional<BundleLight> CountBundleLight(const BundleView& view, std::stop_token stop = {},
                                            const std::function<void(double)>& progress = {});

} // namespace passes

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/bundle_light.h"

#include <algorithm>

#include "optics/band_table.h"

namespace passes {

namespace {

// Rays counted between two looks at the stop request: some milliseconds of work.
constexpr std::uint64_t kRaysPerPiece = 4096;

} // namespace

std::vector<LightPoint> BundleLight::curve(std::size_t i) const {
    const optics::ExitHistogram& histogram = histograms.at(i);
    std::vector<LightPoint> points;
    points.reserve(histogram.binCount());
    for (std::size_t bin = 0; bin < histogram.binCount(); ++bin) {
        const long double from = histogram.binFrom(bin).value();
        const long double to = histogram.binTo(bin).value();
        points.push_back({static_cast<double>((from + to) / 2),
                          static_cast<double>(histogram.light(bin) / (to - from) /
                                              static_cast<long double>(rayCount))});
    }
    return points;
}

std::size_t BundleLight::brightestBin(std::size_t i) const {
    const optics::ExitHistogram& histogram = histograms.at(i);
    std::size_t brightest = 0;
    for (std::size_t bin = 1; bin < histogram.binCount(); ++bin)
        if (histogram.light(bin) > histogram.light(brightest))
            brightest = bin;
    return brightest;
}

std::optional<BundleLight> CountBundleLight(const BundleView& view, std::stop_token stop,
                                            const std::function<void(double)>& progress) {
    const numbers::NumberModelScope numberModel;
    const numbers::Extended binWidth(kLightBinWidth);
    BundleLight light;
    light.bands = view.bands;
    const std::uint64_t total = kLightRays * std::max<std::size_t>(view.bands.size(), 1);
    std::uint64_t counted = 0;
    for (const std::size_t band : view.bands) {
        const optics::BundleCount count{
            kLightRays, numbers::Extended(optics::kBandTable.at(band).relativeIndex()), view.orders,
            kStartUpRadius};
        light.histograms.emplace_back(binWidth);
        for (std::uint64_t first = 0; first < kLightRays; first += kRaysPerPiece) {
            if (stop.stop_requested())
                return std::nullopt;
            const std::uint64_t end = std::min(kLightRays, first + kRaysPerPiece);
            optics::CountBundle(numberModel, count, first, end, light.histograms.back());
            counted += end - first;
            if (progress)
                progress(static_cast<double>(counted) / static_cast<double>(total));
        }
    }
    return light;
}

} // namespace passes

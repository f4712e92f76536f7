// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/bundle_light.h"

#include <algorithm>

#include "numbers/text_conversion.h"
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

std::string LightTable(const BundleLight& light, char decimalSeparator) {
    std::string table = "Distanza dal punto antisolare (°)";
    std::vector<std::vector<LightPoint>> curves;
    for (std::size_t i = 0; i < light.bands.size(); ++i) {
        table.append("\t").append(optics::kBandTable.at(light.bands[i]).caption);
        table.append(" (luce per grado)");
        curves.push_back(light.curve(i));
    }
    table += '\n';
    const std::size_t rows = curves.empty() ? 0 : curves.front().size();
    const auto text = [&](double value) {
        return numbers::RealToText(numbers::Extended(value), decimalSeparator);
    };
    for (std::size_t row = 0; row < rows; ++row) {
        table += text(curves.front()[row].skyAngle);
        for (const std::vector<LightPoint>& curve : curves)
            table.append("\t").append(text(curve[row].light));
        table += '\n';
    }
    return table;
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

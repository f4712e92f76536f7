// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/bundle_light.h"

#include <algorithm>
#include <cmath>

#include "numbers/text_conversion.h"
#include "optics/band_table.h"
#include "passes/deviation_curve.h"
#include "passes/rainbow_rays.h"
#include "passes/table_field.h"

namespace passes {

namespace {

// One bow's bins: of a width that ends a bin at the bow, the bins on the bow's lit side.
std::vector<LightBin> bowBins(const numbers::NumberModelScope& numberModel, std::size_t band,
                              int order, optics::Weighting weighting) {
    const long double bow = BandRainbowRay(band, static_cast<Bow>(order)).skyAngle.value();
    const long double width = bow / std::max(1.0L, std::round(bow / kLightBinWidth));
    const optics::ExitHistogram bins{numbers::Extended(width)};
    const std::vector<long double> light = optics::IntegrateLight(
        numberModel, optics::kBandTable.at(band).relativeIndex(), std::vector<int>{order},
        optics::Polarisation::Unpolarised, weighting, kStartUpRadius, bins);
    // The primary's light leaves inside its bow, the secondary's outside it.
    const bool inside = order == static_cast<int>(Bow::Primary);
    std::vector<LightBin> lit;
    for (std::size_t bin = 0; bin < bins.binCount(); ++bin) {
        const long double from = bins.binFrom(bin).value();
        const long double to = bins.binTo(bin).value();
        // A bin edge lands on the bow but for the rounding of the width times the bin number.
        const long double slack = 1e-9L;
        if (inside ? to > bow + slack : from < bow - slack)
            continue;
        const long double per =
            weighting == optics::Weighting::Sphere ? optics::SolidAngle(from, to) : to - from;
        lit.push_back({static_cast<double>(from), static_cast<double>(to),
                       static_cast<double>(light[bin] / per)});
    }
    return lit;
}

} // namespace

std::size_t BandLight::brightestBin() const {
    std::size_t brightest = 0;
    for (std::size_t bin = 1; bin < bins.size(); ++bin)
        if (bins[bin].light > bins[brightest].light)
            brightest = bin;
    return brightest;
}

std::string LightTable(const BundleLight& light, char decimalSeparator) {
    std::string table = "Banda\tDa (°)\tA (°)\t";
    table +=
        light.weighting == optics::Weighting::Sphere ? "Luce per steradiante" : "Luce per grado";
    table += '\n';
    const auto text = [&](double value) {
        return numbers::RealToText(numbers::Extended(value), decimalSeparator);
    };
    for (const BandLight& band : light.bands)
        for (const LightBin& bin : band.bins) {
            AppendField(table, optics::kBandTable.at(band.band).caption, '\t');
            for (const double value : {bin.from, bin.to, bin.light}) {
                table += '\t';
                AppendField(table, text(value), '\t');
            }
            table += '\n';
        }
    return table;
}

std::optional<BundleLight> IntegrateBundleLight(const BundleView& view, optics::Weighting weighting,
                                                std::stop_token stop,
                                                const std::function<void(double)>& progress) {
    const numbers::NumberModelScope numberModel;
    BundleLight light;
    light.weighting = weighting;
    std::vector<int> orders = view.orders;
    std::sort(orders.begin(), orders.end());
    const std::size_t steps = std::max<std::size_t>(view.bands.size() * orders.size(), 1);
    std::size_t made = 0;
    for (const std::size_t band : view.bands) {
        BandLight& lit = light.bands.emplace_back(BandLight{band, {}});
        for (const int order : orders) {
            if (stop.stop_requested())
                return std::nullopt;
            std::vector<LightBin> bins = bowBins(numberModel, band, order, weighting);
            // Between the two bows no ray of either leaves: a bin of no light says so.
            if (!lit.bins.empty() && !bins.empty() && bins.front().from > lit.bins.back().to)
                lit.bins.push_back({lit.bins.back().to, bins.front().from, 0});
            lit.bins.insert(lit.bins.end(), bins.begin(), bins.end());
            if (progress)
                progress(static_cast<double>(++made) / static_cast<double>(steps));
        }
    }
    return light;
}

} // namespace passes

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/bundle_view.h"

#include "optics/band_table.h"

namespace passes {

void DrawBundleView(raster::Scene& scene, const BundleView& view) {
    const numbers::NumberModelScope numberModel;
    // Written when the drawing ends, on every way out, as a pass's picture is.
    const raster::Scene::Drawing drawing(scene, true);
    scene.resetScene(view.dropRadius);
    scene.drawAxes();
    for (const std::size_t band : view.bands) {
        const optics::Band& row = optics::kBandTable.at(band);
        for (const int order : view.orders)
            optics::DrawBundle(numberModel, view.rayCount, view.dropRadius,
                               numbers::Extended(row.relativeIndex()), order, row.colour, scene);
    }
}

std::vector<optics::ExitHistogram> CountBundleView(const BundleView& view,
                                                   numbers::Extended binWidth) {
    const numbers::NumberModelScope numberModel;
    std::vector<optics::ExitHistogram> histograms;
    for (const std::size_t band : view.bands) {
        const optics::BundleCount count{
            view.rayCount, numbers::Extended(optics::kBandTable.at(band).relativeIndex()),
            view.orders, view.dropRadius};
        histograms.emplace_back(binWidth);
        optics::CountBundle(numberModel, count, 0, view.rayCount, histograms.back());
    }
    return histograms;
}

} // namespace passes

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/bundle_passes.h"

#include <algorithm>

#include "numbers/text_conversion.h"
#include "optics/bundle.h"
#include "passes/ordered_chunks.h"
#include "passes/table_field.h"

namespace passes {

namespace {

// Rays counted as one piece: enough to make handing a piece over cheap beside them, few enough
// for an even spread over the threads and a steady progress line.
constexpr std::uint64_t kRaysPerPiece = 4096;

// Each column's histogram, its rays counted piece by piece on the threads and merged in order.
std::vector<optics::ExitHistogram>
countColumns(const ExitHistogramSettings& settings, std::int32_t dropRadius,
             const std::function<void(std::uint64_t)>& raysCounted) {
    const numbers::Extended binWidth(settings.binWidth);
    const std::uint64_t piecesPerColumn = (settings.rayCount + kRaysPerPiece - 1) / kRaysPerPiece;
    std::vector<optics::ExitHistogram> histograms(settings.columns.size(),
                                                  optics::ExitHistogram(binWidth));
    std::uint64_t counted = 0;
    MakeInOrder<std::optional<optics::ExitHistogram>>(
        piecesPerColumn * settings.columns.size(), settings.jobs,
        [&](std::uint64_t piece, const numbers::NumberModelScope& numberModel,
            std::optional<optics::ExitHistogram>& histogram) {
            const optics::BundleCount bundle{
                settings.rayCount,
                numbers::Extended(settings.columns[piece / piecesPerColumn].relativeIndex),
                settings.orders,
                dropRadius,
                settings.polarisation,
                settings.weighting};
            const std::uint64_t first = piece % piecesPerColumn * kRaysPerPiece;
            histogram.emplace(binWidth);
            optics::CountBundle(numberModel, bundle, first,
                                std::min(settings.rayCount, first + kRaysPerPiece), *histogram);
        },
        [&](std::uint64_t piece, const std::optional<optics::ExitHistogram>& histogram) {
            histograms[piece / piecesPerColumn].merge(*histogram);
            counted += histogram->totalRays() / settings.orders.size();
            if (raysCounted)
                raysCounted(counted);
        });
    return histograms;
}

} // namespace

void DrawBundlePicture(raster::Scene& scene, const BundlePicture& bundle) {
    const numbers::NumberModelScope numberModel;
    const std::int32_t dropRadius = numbers::IntFromText(bundle.radius);
    // The picture is written when the drawing ends, a failure's included.
    const raster::Scene::Drawing drawing(scene);
    scene.resetScene(dropRadius);
    scene.drawAxes();
    std::uint64_t drawn = 0;
    for (std::size_t band = 0; band < optics::kBandCount; ++band) {
        if (!bundle.ticked[band])
            continue;
        const optics::Band& row = optics::kBandTable[band];
        optics::DrawBundle(numberModel, bundle.rayCount, dropRadius,
                           numbers::Extended(row.relativeIndex()), bundle.order, row.colour, scene,
                           bundle.observers[band]);
        if (bundle.bandDrawn)
            bundle.bandDrawn(++drawn);
    }
}

void WriteExitHistogram(const ExitHistogramSettings& settings,
                        const std::function<void(std::string_view)>& write,
                        const std::function<void(std::uint64_t)>& raysCounted) {
    const std::int32_t dropRadius = numbers::IntFromText(settings.radius);
    const optics::ExitHistogram bins(numbers::Extended(settings.binWidth));
    // Each column's light in each bin, as it is written: counted, in units of one ray's
    // sunlight; integrated, of the slice's; for the sphere, per steradian.
    std::vector<std::vector<long double>> light(settings.columns.size());
    std::vector<optics::ExitHistogram> histograms;
    if (settings.integrated) {
        const numbers::NumberModelScope numberModel;
        for (std::size_t column = 0; column < settings.columns.size(); ++column)
            light[column] = optics::IntegrateLight(
                numberModel, settings.columns[column].relativeIndex, settings.orders,
                settings.polarisation, settings.weighting, dropRadius, bins);
    } else {
        histograms = countColumns(settings, dropRadius, raysCounted);
        for (std::size_t column = 0; column < histograms.size(); ++column)
            for (std::size_t bin = 0; bin < bins.binCount(); ++bin)
                light[column].push_back(histograms[column].light(bin));
    }
    if (settings.weighting == optics::Weighting::Sphere)
        for (std::vector<long double>& column : light)
            for (std::size_t bin = 0; bin < bins.binCount(); ++bin)
                column[bin] =
                    column[bin] / (settings.integrated ? 1 : settings.rayCount) /
                    optics::SolidAngle(bins.binFrom(bin).value(), bins.binTo(bin).value());
    std::string out = "from,to";
    for (const TableColumn& column : settings.columns) {
        if (!settings.integrated) {
            out.append(1, ',');
            AppendField(out, column.key + "_rays");
        }
        out.append(1, ',');
        AppendField(out, column.key + "_light");
    }
    out += "\r\n";
    const auto text = [&](numbers::Extended value) {
        return numbers::RealToText(value, settings.separator);
    };
    for (std::size_t bin = 0; bin < bins.binCount(); ++bin) {
        AppendField(out, text(bins.binFrom(bin)));
        out.append(1, ',');
        AppendField(out, text(bins.binTo(bin)));
        for (std::size_t column = 0; column < light.size(); ++column) {
            if (!settings.integrated)
                out.append(1, ',').append(std::to_string(histograms[column].rays(bin)));
            out.append(1, ',');
            AppendField(out, text(numbers::Extended(light[column][bin])));
        }
        out += "\r\n";
    }
    write(out);
}

} // namespace passes

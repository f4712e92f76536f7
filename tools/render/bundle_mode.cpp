// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The bundle of parallel rays: its picture, or the histogram of where its light leaves.

#include <algorithm>
#include <string>
#include <unistd.h>
#include <vector>

#include "iridella_version.h"
#include "passes/bundle_passes.h"
#include "passes/headless_form.h"
#include "tools/render/modes.h"
#include "tools/render/point_printer.h"
#include "tools/render/progress_line.h"

namespace render {

namespace {

// The PNG's texts: those of the single pass, with the bundle in place of the angle.
std::vector<passes::PictureText> bundleTexts(const Options& options,
                                             const std::optional<std::string>& failure) {
    passes::PictureFacts facts;
    facts.program = std::string("iridella-render ") + iridella::kVersion;
    facts.radiusText = options.radius;
    facts.ticked = options.ticked;
    facts.width = options.width;
    facts.height = options.height;
    facts.decimalSeparator = options.separator;
    facts.failure = failure;
    std::vector<passes::PictureText> texts = passes::pictureTexts(facts);
    for (passes::PictureText& text : texts)
        if (text.key == "Angle")
            text = {"Bundle", std::to_string(options.rayCount) + " rays of order " +
                                  std::to_string(options.orders.front())};
    return texts;
}

} // namespace

int runBundle(const Options& options, StandardOutput& out) {
    passes::HeadlessForm form(options.width, options.height);
    passes::BundlePicture bundle;
    bundle.radius = options.radius;
    bundle.ticked = options.ticked;
    bundle.rayCount = options.rayCount;
    bundle.order = options.orders.front();
    std::vector<PointPrinter> printers;
    printers.reserve(optics::kBandCount);
    for (std::size_t band = 0; band < optics::kBandCount; ++band) {
        printers.emplace_back(optics::kBandTable[band].key, out);
        if (options.points)
            bundle.observers[band] = &printers[band];
    }
    // Some hundred thousand rays of a band are drawn a second; the line moves band by band.
    constexpr std::uint64_t kRaysDrawnPerSecond = 100'000;
    const auto bands =
        static_cast<std::uint64_t>(std::count(options.ticked.begin(), options.ticked.end(), true));
    ProgressLine progress(isatty(STDERR_FILENO) == 1 && !options.points &&
                              !options.pngToStandardOutput() &&
                              options.rayCount * bands > kRaysDrawnPerSecond,
                          bands, "band");
    bundle.bandDrawn = [&progress](std::uint64_t drawn) { progress.update(drawn); };
    int status = 0;
    std::optional<std::string> failed;
    try {
        passes::DrawBundlePicture(form.scene, bundle);
        progress.finish();
    } catch (const std::exception& failure) {
        progress.finish();
        reportFailure(failure, out);
        failed = failure.what();
        status = 1;
    }
    out.flush();
    if (options.pngPath && form.scene.picture() &&
        !writePicture(options, *form.scene.picture(), bundleTexts(options, failed), out))
        return 3;
    return out.statusWhenWritten(status);
}

int runHistogram(const Options& options, StandardOutput& out) {
    passes::ExitHistogramSettings settings;
    settings.radius = options.radius;
    settings.columns = options.tracedColumns();
    settings.rayCount = options.rayCount;
    settings.integrated = options.rayCount == 0; // no --bundle
    settings.orders = options.orders;
    settings.polarisation = options.polarisation;
    settings.weighting = options.weighting;
    settings.binWidth = options.binWidth;
    settings.separator = options.separator;
    settings.jobs = options.jobs;
    const std::uint64_t rays = options.rayCount * settings.columns.size();
    // A ray of each order costs about as much as a row of a sweep with one band; the table
    // comes only once the rays are counted, so a line among its rows cannot arise.
    ProgressLine progress(sweepShowsProgress(rays * settings.orders.size() / options.jobs, 1,
                                             isatty(STDERR_FILENO) == 1, false),
                          rays, "ray");
    return writeTable(out, progress, [&](const auto& write, const auto& raysCounted) {
        passes::WriteExitHistogram(settings, write, raysCounted);
    });
}

} // namespace render

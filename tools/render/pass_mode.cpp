// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The single pass: the recompute pass on a form that stands in for the window.

#include <string>
#include <vector>

#include "iridella_version.h"
#include "optics/band_table.h"
#include "passes/command_passes.h"
#include "passes/headless_form.h"
#include "tools/render/modes.h"
#include "tools/render/png_writer.h"
#include "tools/render/point_printer.h"

namespace render {

namespace {

// The form with the options' texts, ticks and picture size. It prints each value label as the
// pass writes it and, with --points, each band's points before them.
class ConsoleForm final : public passes::HeadlessForm {
  public:
    ConsoleForm(const Options& options, StandardOutput& out)
        : HeadlessForm(options.width, options.height) {
        radius = options.radius;
        angle = options.angle;
        ticked = options.ticked;
        separator = options.separator;
        // With the PNG on standard output the values go into its text chunks only.
        if (!options.pngToStandardOutput())
            valueLabelWritten = [&out](std::size_t band, const std::string& text) {
                out.write(std::string(optics::kBandTable[band].key) + ' ' + text + '\n');
            };
        for (std::size_t band = 0; band < optics::kBandCount; ++band)
            printers_.emplace_back(optics::kBandTable[band].key, out);
        if (options.points)
            for (std::size_t band = 0; band < optics::kBandCount; ++band)
                observers[band] = &printers_[band];
    }
    ConsoleForm(const ConsoleForm&) = delete;
    ConsoleForm& operator=(const ConsoleForm&) = delete;

    // The value text each band was given, if the pass traced it.
    std::optional<std::string> value(std::size_t band) const {
        if (!captionVisible[band])
            return std::nullopt;
        return valueText[band];
    }

  private:
    std::vector<PointPrinter> printers_;
};

// What the PNG records besides its pixels: how it was made and what the pass printed.
passes::PictureFacts pictureFacts(const Options& options, const ConsoleForm& form,
                                  const std::optional<std::string>& failure) {
    passes::PictureFacts facts;
    facts.program = std::string("iridella-render ") + iridella::kVersion;
    facts.angleText = options.angle;
    facts.radiusText = options.radius;
    facts.ticked = options.ticked;
    for (std::size_t band = 0; band < optics::kBandCount; ++band)
        facts.values[band] = form.value(band);
    facts.width = options.width;
    facts.height = options.height;
    facts.decimalSeparator = options.separator;
    facts.failure = failure;
    return facts;
}

} // namespace

int runPass(const Options& options, StandardOutput& out) {
    ConsoleForm form(options, out);
    int status = 0;
    std::optional<std::string> failed;
    try {
        passes::BitBtnStartClick(form);
    } catch (const std::exception& failure) {
        reportFailure(failure, out);
        failed = failure.what();
        status = 1;
    }
    out.flush();
    if (options.pngPath && form.image().picture() &&
        !writePicture(options, *form.image().picture(),
                      passes::pictureTexts(pictureFacts(options, form, failed)), out))
        return 3;
    return out.statusWhenWritten(status);
}

bool writePicture(const Options& options, const raster::Picture& picture,
                  const std::vector<passes::PictureText>& texts, StandardOutput& out) {
    const std::string problem = options.pngToStandardOutput()
                                    ? writePng(picture, out.stream(), texts)
                                    : writePng(picture, *options.pngPath, texts);
    if (problem.empty())
        return true;
    const std::string where = options.pngToStandardOutput() ? std::string("to standard output")
                                                            : "'" + *options.pngPath + "'";
    std::fprintf(stderr, "iridella-render: cannot write %s: %s\n", where.c_str(), problem.c_str());
    return false;
}

void reportFailure(const std::exception& failure, StandardOutput& out) {
    out.flush();
    std::fprintf(stderr, "%s\n", failure.what());
}

} // namespace render

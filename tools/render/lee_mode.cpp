// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Lee's diagram as a picture: the colour of sunlight scattered by drops of each radius (across,
// on a logarithmic scale) at each angle from the antisolar point (up), with labelled axes.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "iridella_version.h"
#include "passes/lee_diagram.h"
#include "passes/scatter_table.h"
#include "raster/picture.h"
#include "tools/render/modes.h"
#include "tools/render/progress_line.h"

namespace render {

namespace {

// The margins around the diagram, in pixels: the angles' labels on the left, the radii's below.
constexpr std::int32_t kLeftMargin = 70;
constexpr std::int32_t kBottomMargin = 56;
constexpr std::int32_t kTopMargin = 34;
constexpr std::int32_t kRightMargin = 32;
// The labels' glyphs are 5 × 7 cells drawn two pixels a cell, a cell apart.
constexpr std::int32_t kGlyphScale = 2;
constexpr std::int32_t kGlyphAdvance = 6 * kGlyphScale;

struct Glyph {
    char32_t character;
    std::array<std::uint8_t, 7> rows; // the five cells of each row, most significant first
};

// The characters the labels use.
constexpr Glyph kGlyphs[] = {
    {U'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
    {U'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {U'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
    {U'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {U'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
    {U'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {U'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
    {U'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {U'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
    {U'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {U'a', {0x00, 0x00, 0x0E, 0x01, 0x0F, 0x11, 0x0F}},
    {U'd', {0x01, 0x01, 0x0D, 0x13, 0x11, 0x11, 0x0F}},
    {U'e', {0x00, 0x00, 0x0E, 0x11, 0x1F, 0x10, 0x0E}},
    {U'f', {0x06, 0x09, 0x08, 0x1C, 0x08, 0x08, 0x08}},
    {U'g', {0x00, 0x0F, 0x11, 0x11, 0x0F, 0x01, 0x0E}},
    {U'h', {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x11}},
    {U'i', {0x04, 0x00, 0x0C, 0x04, 0x04, 0x04, 0x0E}},
    {U'l', {0x0C, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {U'm', {0x00, 0x00, 0x1A, 0x15, 0x15, 0x11, 0x11}},
    {U'n', {0x00, 0x00, 0x16, 0x19, 0x11, 0x11, 0x11}},
    {U'o', {0x00, 0x00, 0x0E, 0x11, 0x11, 0x11, 0x0E}},
    {U'p', {0x00, 0x00, 0x1E, 0x11, 0x1E, 0x10, 0x10}},
    {U'r', {0x00, 0x00, 0x16, 0x19, 0x10, 0x10, 0x10}},
    {U's', {0x00, 0x00, 0x0E, 0x10, 0x0E, 0x01, 0x1E}},
    {U't', {0x08, 0x08, 0x1C, 0x08, 0x08, 0x09, 0x06}},
    {U'u', {0x00, 0x00, 0x11, 0x11, 0x11, 0x13, 0x0D}},
    {U'µ', {0x00, 0x11, 0x11, 0x11, 0x13, 0x1D, 0x10}},
    {U'(', {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}},
    {U')', {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}},
    {U'°', {0x0C, 0x12, 0x12, 0x0C, 0x00, 0x00, 0x00}},
    {U' ', {0, 0, 0, 0, 0, 0, 0}},
};

void fillRectangle(raster::Picture& picture, std::int32_t left, std::int32_t top,
                   std::int32_t width, std::int32_t height, raster::Colour colour) {
    for (std::int32_t row = std::max(0, top); row < std::min(picture.height(), top + height); ++row)
        for (std::int32_t column = std::max(0, left);
             column < std::min(picture.width(), left + width); ++column)
            picture.setPixel(column, row, colour.pixel());
}

std::int32_t textWidth(std::u32string_view text) {
    return static_cast<std::int32_t>(text.size()) * kGlyphAdvance - kGlyphScale;
}

// Black text with its top left corner at (left, top).
void drawText(raster::Picture& picture, std::int32_t left, std::int32_t top,
              std::u32string_view text) {
    for (const char32_t character : text) {
        for (const Glyph& glyph : kGlyphs)
            if (glyph.character == character)
                for (std::int32_t row = 0; row < 7; ++row)
                    for (std::int32_t cell = 0; cell < 5; ++cell)
                        if (glyph.rows[row] >> (4 - cell) & 1)
                            fillRectangle(picture, left + cell * kGlyphScale,
                                          top + row * kGlyphScale, kGlyphScale, kGlyphScale,
                                          raster::kBlack);
        left += kGlyphAdvance;
    }
}

std::u32string digits(int value) {
    std::u32string text;
    for (const char c : std::to_string(value))
        text.push_back(static_cast<char32_t>(c));
    return text;
}

} // namespace

int runLeeDiagram(const Options& options, StandardOutput& out) {
    const std::int32_t width = options.width;
    const std::int32_t height = options.height;
    const std::int32_t plotWidth = width - kLeftMargin - kRightMargin;
    const std::int32_t plotHeight = height - kTopMargin - kBottomMargin;
    const std::uint64_t pieces = passes::kLeeRadii * colour::kSampleCount;
    // Every radius and wavelength sums its series over the grid's angles; the line shows on a
    // terminal when that takes more than about a second.
    double terms = 0;
    for (const double radius : passes::LeeRadii())
        for (const double nm : passes::LeeWavelengths())
            terms += passes::ScatterSizeParameter(radius, nm) * passes::kLeeAngles;
    ProgressLine progress(
        isatty(STDERR_FILENO) == 1 && terms / options.jobs > kSeriesTermsPerSecond, pieces, "drop");
    std::vector<passes::LeeColumn> columns;
    try {
        columns = passes::ComputeLeeDiagram(
            options.jobs, [&progress](std::uint64_t done) { progress.update(done); });
    } catch (const std::exception& failure) {
        progress.finish();
        reportFailure(failure, out);
        return out.statusWhenWritten(1);
    }
    progress.finish();

    raster::Picture picture(width, height);
    // Each pixel mixes the two radii beside it (logarithmically) and averages the angles its row
    // spans, 43° at the top, so that the diagram's grid neither shows as blocks nor aliases.
    const double anglesPerRow = static_cast<double>(passes::kLeeAngles) / plotHeight;
    for (std::int32_t x = 0; x < plotWidth; ++x) {
        const double place = static_cast<double>(x) * (passes::kLeeRadii - 1) / (plotWidth - 1);
        const auto left =
            std::min<std::size_t>(static_cast<std::size_t>(place), passes::kLeeRadii - 2);
        const double right = place - static_cast<double>(left);
        for (std::int32_t y = 0; y < plotHeight; ++y) {
            const auto first = static_cast<std::size_t>((plotHeight - 1 - y) * anglesPerRow);
            const auto end =
                std::max(first + 1, static_cast<std::size_t>((plotHeight - y) * anglesPerRow));
            colour::Xyz light;
            for (std::size_t angle = first; angle < std::min(end, passes::kLeeAngles); ++angle)
                for (const auto& [column, weight] :
                     {std::pair{left, 1 - right}, std::pair{left + 1, right}}) {
                    const colour::Xyz& sample = columns[column].light[angle];
                    light.X += weight * sample.X;
                    light.Y += weight * sample.Y;
                    light.Z += weight * sample.Z;
                }
            const double count = static_cast<double>(std::min(end, passes::kLeeAngles) - first);
            const colour::Srgb8 c =
                colour::srgb8({light.X / count, light.Y / count, light.Z / count});
            picture.setPixel(kLeftMargin + x, kTopMargin + y,
                             raster::Colour::fromRgb(c.r, c.g, c.b).pixel());
        }
    }
    // The axes, their ticks and labels.
    const std::int32_t bottom = kTopMargin + plotHeight;
    fillRectangle(picture, kLeftMargin - 1, kTopMargin, 1, plotHeight + 1, raster::kBlack);
    fillRectangle(picture, kLeftMargin - 1, bottom, plotWidth + 1, 1, raster::kBlack);
    const double decades = std::log10(passes::kLeeGreatestRadiusUm / passes::kLeeLeastRadiusUm);
    for (const int radius : {10, 20, 30, 50, 100, 200, 300, 500, 1000}) {
        const auto x =
            kLeftMargin +
            static_cast<std::int32_t>(std::lround(std::log10(radius / passes::kLeeLeastRadiusUm) /
                                                  decades * (plotWidth - 1)));
        const bool labelled =
            radius == 10 || radius == 30 || radius == 100 || radius == 300 || radius == 1000;
        fillRectangle(picture, x, bottom + 1, 1, labelled ? 7 : 4, raster::kBlack);
        if (labelled)
            drawText(picture, x - textWidth(digits(radius)) / 2, bottom + 10, digits(radius));
    }
    const std::u32string radiusTitle = U"drop radius (µm)";
    drawText(picture, kLeftMargin + (plotWidth - textWidth(radiusTitle)) / 2, bottom + 32,
             radiusTitle);
    for (int degrees = 35; degrees <= 43; ++degrees) {
        const auto y = bottom - 1 -
                       static_cast<std::int32_t>(std::lround(
                           (degrees - passes::kLeeFirstAngle) /
                           (passes::kLeeLastAngle - passes::kLeeFirstAngle) * (plotHeight - 1)));
        fillRectangle(picture, kLeftMargin - 7, y, 6, 1, raster::kBlack);
        const std::u32string label = digits(degrees) + U"°";
        drawText(picture, kLeftMargin - 10 - textWidth(label), y - 7, label);
    }
    drawText(picture, 4, 4, U"angle from the antisolar point");
    const std::vector<passes::PictureText> texts = {
        {"Software", std::string("iridella-render ") + iridella::kVersion},
        {"Title", "Lee diagram: D65 sunlight scattered by water drops (Lorenz-Mie), each radius "
                  "normalised to its brightest angle"},
        {"Radii", "10 to 1000 um, logarithmic, left to right"},
        {"Angles", "35 to 43 degrees from the antisolar point, bottom to top"},
        {"Size", std::to_string(width) + "x" + std::to_string(height)},
    };
    if (!writePicture(options, picture, texts, out))
        return 3;
    return out.statusWhenWritten(0);
}

} // namespace render

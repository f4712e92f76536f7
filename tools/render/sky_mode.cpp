// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sky's colour around the antisolar point: its table as CSV on standard output, or its
// picture as a PNG with the inputs in its texts.

#include <charconv>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "iridella_version.h"
#include "passes/sky_table.h"
#include "tools/render/modes.h"
#include "tools/render/progress_line.h"

namespace render {

namespace {

const char* polarisationName(optics::Polarisation polarisation) {
    switch (polarisation) {
    case optics::Polarisation::S:
        return "s";
    case optics::Polarisation::P:
        return "p";
    case optics::Polarisation::Unpolarised:
        break;
    }
    return "unpolarised";
}

std::string shortest(double value) {
    char digits[32];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, end.ptr);
}

// The picture's texts: the program and every input of the sky.
std::vector<passes::PictureText> skyTexts(const Options& options) {
    std::string orders;
    for (const int order : options.sky.orders)
        orders.append(orders.empty() ? "" : ",").append(std::to_string(order));
    const numbers::DecimalSteps& angles = *options.skyAngles;
    return {
        {"Software", std::string("iridella-render ") + iridella::kVersion},
        {"Orders", orders},
        {"Temperature", shortest(static_cast<double>(options.sky.temperatureC)) + " C"},
        {"Sun", options.sky.sun == passes::SunShape::Disc ? "disc" : "point"},
        {"Spectrum", options.sky.spectrum == colour::SunSpectrum::D65 ? "d65" : "equal"},
        {"Polarisation", polarisationName(options.sky.polarisation)},
        {"Angles", angles.text(0) + " to " + angles.text(angles.count() - 1) + " degrees, " +
                       std::to_string(angles.count()) + " rows"},
    };
}

} // namespace

int runSky(const Options& options, StandardOutput& out) {
    // Each wavelength of the default sky takes some tens of milliseconds on a thread; the line
    // moves wavelength by wavelength.
    const bool shown =
        isatty(STDERR_FILENO) == 1 &&
        (options.pngPath ? !options.pngToStandardOutput() : isatty(fileno(out.stream())) != 1) &&
        options.skyAngles->count() * options.sky.orders.size() >= 1000;
    ProgressLine progress(shown, colour::kSampleCount, "wavelength");
    const auto done = [&progress](std::uint64_t wavelengths) { progress.update(wavelengths); };
    if (!options.pngPath)
        return writeTable(out, progress, [&](const auto& write, const auto&) {
            passes::WriteSkyTable(options.sky, *options.skyAngles, write, done);
        });
    std::optional<raster::Picture> picture;
    try {
        picture.emplace(
            passes::DrawSky(options.sky, *options.skyAngles, options.width, options.height, done));
        progress.finish();
    } catch (const std::exception& failure) {
        progress.finish();
        reportFailure(failure, out);
        return out.statusWhenWritten(1);
    }
    if (!writePicture(options, *picture, skyTexts(options), out))
        return 3;
    return out.statusWhenWritten(0);
}

} // namespace render

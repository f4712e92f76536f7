// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture the window must show, made by the same command passes without a window, for the
// end-to-end test to compare screenshots with.
//
//   iridella_e2e_reference WIDTH HEIGHT ANGLE RADIUS TICKS OUT.ppm
//
// TICKS holds one character per band, Rosso first: "1" ticked, "0" clear. The picture is written
// as a binary PPM; a failure of the pass is printed and ends with status 1.
#include <array>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "numbers/text_conversion.h"
#include "passes/command_passes.h"
#include "passes/headless_form.h"

int main(int argc, char* argv[]) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT ANGLE RADIUS TICKS OUT.ppm\n", argv[0]);
        return 2;
    }
    passes::HeadlessForm form(std::stoi(argv[1]), std::stoi(argv[2]));
    form.angle = argv[3];
    form.radius = argv[4];
    const std::string ticks = argv[5];
    for (std::size_t band = 0; band < form.ticked.size(); ++band)
        form.ticked[band] = band < ticks.size() && ticks[band] == '1';
    // The separator of the user's settings, as the window reads it at start-up.
    form.separator = numbers::UserDecimalSeparator();
    try {
        passes::BitBtnStartClick(form);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    const raster::Picture& picture = *form.scene.picture();
    std::ofstream out(argv[6], std::ios::binary);
    out << "P6\n" << picture.width() << ' ' << picture.height() << "\n255\n";
    for (std::int32_t row = 0; row < picture.height(); ++row)
        for (std::int32_t column = 0; column < picture.width(); ++column) {
            const raster::Colour colour = picture.colourAt(column, row);
            out.put(static_cast<char>(colour.red()));
            out.put(static_cast<char>(colour.green()));
            out.put(static_cast<char>(colour.blue()));
        }
    return out ? 0 : 1;
}

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a picture was made from and what its pass wrote, as the texts that a saved picture
// carries beside its pixels. Both programs save their pictures with these texts, under the same
// keys, so that a picture tells the same whichever program made it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "optics/band_table.h"

namespace passes {

struct PictureFacts {
    std::string program; // the program's name and version, as --version gives them
    std::string angleText;
    std::string radiusText;
    std::array<bool, optics::kBandCount> ticked{};
    // The value text of each band the pass traced; nothing for the others.
    std::array<std::optional<std::string>, optics::kBandCount> values;
    std::int32_t width = 0; // the picture's size in pixels
    std::int32_t height = 0;
    char decimalSeparator = '.'; // the one the texts were read and the values written with
    // The failure that ended the pass, as the program reported it: the window as its failure box
    // showed it, the render tool as it wrote it to standard error.
    std::optional<std::string> failure;
};

struct PictureText {
    std::string key; // printable Latin-1, 1 to 79 characters
    std::string text;
};

// In this order: "Software", "Angle", "Radius", "Bands" (the ticked bands' keys, comma-
// separated), "Size" (WxH), "Decimal separator", "Exit angle <key>" for each traced band in
// table order, and "Failure" when the pass failed.
std::vector<PictureText> pictureTexts(const PictureFacts& facts);

} // namespace passes

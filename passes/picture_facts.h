// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a picture was made from and what its pass wrote, as the texts that a saved picture
// carries beside its pixels. Both programs save every picture with these texts, the main
// picture and each view of the curve window, under the same keys, so that a picture tells the
// same whichever program or view made it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "optics/band_table.h"
#include "passes/deviation_curve.h"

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

    // A view of the curve window: its name, the bundle it draws in place of an angle
    // (BundleText), the bows it shows, in order, and the rainbow rays it marks.
    std::optional<std::string> title;
    std::optional<std::string> bundle;
    std::optional<std::vector<Bow>> bows;
    struct RainbowRay {
        std::size_t band = 0;
        Bow bow = Bow::Primary;
        RainbowRayMark ray;
    };
    std::vector<RainbowRay> rainbowRays;
};

struct PictureText {
    std::string key; // printable Latin-1, 1 to 79 characters
    std::string text;
};

// In this order: "Software", "Title" for a view, "Angle" (or "Bundle" for a bundle), "Radius",
// "Bands" (the ticked bands' keys, comma-separated), "Bows" for a view (their captions, comma-
// separated), "Size" (WxH), "Decimal separator", "Exit angle <key>" for each traced band in
// table order, "Primary rainbow ray <key>" and "Secondary rainbow ray <key>" for each marked ray
// ("α* 59.549345489°, arco 42.4267243130017°", with the facts' separator), and "Failure" when
// the pass failed. Never fails.
std::vector<PictureText> pictureTexts(const PictureFacts& facts);

// A bow's caption, as the curve window's check boxes and the texts above name it: "Primario",
// "Secondario".
std::string_view BowCaption(Bow bow);

// The bundle a picture draws: "20 rays of order 1", "20 rays of orders 1,2"; "20 rays" without
// an order, the bare drop.
std::string BundleText(std::uint64_t rayCount, const std::vector<int>& orders);

} // namespace passes

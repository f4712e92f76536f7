// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// A 24-bit red-green-blue colour, written as the 32-bit value 0x00BBGGRR.
#pragma once

#include <cstdint>

namespace raster {

struct Colour {
    std::uint32_t bgr = 0; // 0x00BBGGRR

    static constexpr Colour fromRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return Colour{static_cast<std::uint32_t>(b) << 16 | static_cast<std::uint32_t>(g) << 8 | r};
    }
    constexpr std::uint8_t red() const { return bgr & 0xFF; }
    constexpr std::uint8_t green() const { return (bgr >> 8) & 0xFF; }
    constexpr std::uint8_t blue() const { return (bgr >> 16) & 0xFF; }

    // The pixel word of the raster: 0xFFRRGGBB, the layout of an opaque 32-bit RGB image.
    constexpr std::uint32_t pixel() const {
        return 0xFF000000u | static_cast<std::uint32_t>(red()) << 16 |
               static_cast<std::uint32_t>(green()) << 8 | blue();
    }
    static constexpr Colour fromPixel(std::uint32_t p) {
        return fromRgb((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }

    friend constexpr bool operator==(Colour, Colour) = default;
};

inline constexpr Colour kBlack = Colour::fromRgb(0, 0, 0);
inline constexpr Colour kWhite = Colour::fromRgb(255, 255, 255);

} // namespace raster

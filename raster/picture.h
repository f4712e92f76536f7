// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The raster picture: W × H pixels, one 32-bit word each, row after row from the top-left,
// in the 0xFFRRGGBB layout that a window can show without converting pixel by pixel.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>

#include "raster/colour.h"

namespace raster {

// The window system could not make a raster of the size asked for.
struct EOutOfResources : std::runtime_error {
    EOutOfResources() : std::runtime_error("Out of system resources") {}
};

class Picture {
  public:
    // A picture of width × height pixels, every pixel white. Sizes of 0 give a picture with no
    // pixels. Throws EOutOfResources when the raster cannot be had, including any raster of
    // more than kMaxBytes, which no screen shows and which would only invite the kernel's
    // out-of-memory killer.
    Picture(std::int32_t width, std::int32_t height);

    // The same without the fill, for a caller that sets every pixel before anyone reads one.
    enum Unfilled { kUnfilled };
    Picture(std::int32_t width, std::int32_t height, Unfilled);

    static constexpr std::int64_t kMaxBytes = std::int64_t{1} << 31;

    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    std::int64_t bytesPerLine() const { return std::int64_t{width_} * 4; }

    // Every pixel white again, keeping the raster.
    void fillWhite();

    // The caller guarantees 0 ≤ column < width and 0 ≤ row < height.
    std::uint32_t pixel(std::int32_t column, std::int32_t row) const {
        return pixels_[std::int64_t{row} * width_ + column];
    }
    void setPixel(std::int32_t column, std::int32_t row, std::uint32_t p) {
        pixels_[std::int64_t{row} * width_ + column] = p;
    }
    Colour colourAt(std::int32_t column, std::int32_t row) const {
        return Colour::fromPixel(pixel(column, row));
    }

    const std::uint32_t* data() const { return pixels_.get(); }
    std::uint32_t* data() { return pixels_.get(); }

  private:
    std::int32_t width_;
    std::int32_t height_;
    std::unique_ptr<std::uint32_t[]> pixels_;
};

} // namespace raster

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "raster/picture.h"

#include <algorithm>
#include <new>

namespace raster {

Picture::Picture(std::int32_t width, std::int32_t height) : Picture(width, height, kUnfilled) {
    fillWhite();
}

Picture::Picture(std::int32_t width, std::int32_t height, Unfilled)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    const std::int64_t count = std::int64_t{width_} * height_;
    if (count * 4 > kMaxBytes)
        throw EOutOfResources();
    pixels_.reset(new (std::nothrow)
                      std::uint32_t[static_cast<std::size_t>(std::max<std::int64_t>(count, 1))]);
    if (!pixels_)
        throw EOutOfResources();
}

void Picture::fillWhite() {
    std::fill_n(pixels_.get(), std::int64_t{width_} * height_, kWhite.pixel());
}

} // namespace raster

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/bare_drop.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace testing_support {

raster::Scene bareDrop(std::int32_t width, std::int32_t height, std::int32_t radius) {
    raster::Scene scene;
    scene.setPictureSize(width, height);
    scene.resetScene(radius);
    scene.drawAxes();
    return scene;
}

Pixels pixelsOf(const raster::Scene& scene) {
    const raster::Picture* p = scene.picture();
    if (!p)
        return {};
    return Pixels(p->data(), p->data() + std::int64_t{p->width()} * p->height());
}

bool samePicture(const raster::Scene& a, const raster::Scene& b) {
    const raster::Picture* pa = a.picture();
    const raster::Picture* pb = b.picture();
    if ((pa == nullptr) != (pb == nullptr))
        return false;
    return !pa || (pa->width() == pb->width() && pa->height() == pb->height() &&
                   std::equal(pa->data(), pa->data() + std::int64_t{pa->width()} * pa->height(),
                              pb->data()));
}

void setPoint(Pixels& pixels, std::int32_t width, std::int32_t height, std::int32_t x,
              std::int32_t y, std::uint32_t word) {
    const std::int64_t column = std::int64_t{width / 2} + x;
    const std::int64_t row = std::int64_t{height / 2} - y;
    if (column >= 0 && column < width && row >= 0 && row < height)
        pixels[static_cast<std::size_t>(row * width + column)] = word;
}

Pixels referenceBareDrop(std::int32_t width, std::int32_t height, std::int32_t radius, bool axes) {
    Pixels pixels(static_cast<std::size_t>(std::int64_t{width} * height), raster::kWhite.pixel());
    const std::uint32_t black = raster::kBlack.pixel();
    const std::int64_t cx = width / 2, cy = height / 2;
    const auto set = [&](std::int64_t column, std::int64_t row) {
        if (column >= 0 && column < width && row >= 0 && row < height)
            pixels[static_cast<std::size_t>(row * width + column)] = black;
    };
    // The circle of radius |R| about the centre: in every column of the picture it spans, the
    // two pixels its half chord there reaches up and down, and likewise across in every row.
    const long double r = std::llabs(std::int64_t{radius});
    const auto halfChord = [r](std::int64_t d) {
        const double rd = static_cast<double>(r), dd = static_cast<double>(d);
        return static_cast<std::int64_t>(std::sqrt((rd - dd) * (rd + dd)) + 0.5);
    };
    for (std::int64_t column = 0; r > 0 && column < width; ++column)
        if (std::llabs(column - cx) <= r)
            for (const std::int64_t row :
                 {cy - halfChord(column - cx), cy + halfChord(column - cx)})
                set(column, row);
    for (std::int64_t row = 0; r > 0 && row < height; ++row)
        if (std::llabs(row - cy) <= r)
            for (const std::int64_t column : {cx - halfChord(row - cy), cx + halfChord(row - cy)})
                set(column, row);
    const std::int32_t n = width / 2;
    for (std::int32_t i = -n; axes && i <= n; ++i)
        setPoint(pixels, width, height, i, 0, black);
    for (std::int32_t i = -n; axes && i <= n; ++i)
        setPoint(pixels, width, height, 0, i, black);
    return pixels;
}

} // namespace testing_support

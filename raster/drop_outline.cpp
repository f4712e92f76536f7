// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "raster/drop_outline.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace raster {

namespace {

// The half chord of the circle of radius r at distance d from its centre, to the nearest whole
// pixel. (r − d)(r + d) is the difference of squares without cancellation, within a part in
// 2^53 for any 32-bit radius: far below a pixel.
std::int64_t halfChord(std::int64_t r, std::int64_t d) {
    const double rd = static_cast<double>(r);
    const double dd = static_cast<double>(d);
    return static_cast<std::int64_t>(std::sqrt((rd - dd) * (rd + dd)) + 0.5);
}

} // namespace

void DropOutline::build(std::int32_t width, std::int32_t height, std::int32_t radius) {
    if (built_ && width == width_ && height == height_ && radius == radius_)
        return;
    built_ = true;
    width_ = width;
    height_ = height;
    radius_ = radius;
    centreColumn_ = width / 2;
    centreRow_ = height / 2;
    columnReach_.assign(static_cast<std::size_t>(width), -1);
    rowReach_.assign(static_cast<std::size_t>(height), -1);
    const std::int64_t r = std::llabs(std::int64_t{radius});
    // A reach beyond the picture puts both pixels outside it, as −1 says; the rest fit in 32 bits.
    const auto within = [](std::int64_t reach, std::int64_t size) {
        return static_cast<std::int32_t>(reach <= size ? reach : -1);
    };
    if (r > 0) {
        const std::int64_t cx = centreColumn_;
        const std::int64_t cy = centreRow_;
        const std::int64_t lastColumn = std::min<std::int64_t>(width - 1, cx + r);
        for (std::int64_t column = std::max<std::int64_t>(0, cx - r); column <= lastColumn;
             ++column)
            columnReach_[static_cast<std::size_t>(column)] =
                within(halfChord(r, column - cx), height);
        const std::int64_t lastRow = std::min<std::int64_t>(height - 1, cy + r);
        for (std::int64_t row = std::max<std::int64_t>(0, cy - r); row <= lastRow; ++row)
            rowReach_[static_cast<std::size_t>(row)] = within(halfChord(r, row - cy), width);
    }
    sortByRow();
}

void DropOutline::sortByRow() {
    // Counting sort: how many pixels each row has, then each pixel into its row's place.
    const auto rows = static_cast<std::size_t>(height_);
    const std::int64_t cx = centreColumn_;
    const std::int64_t cy = centreRow_;
    const auto inPicture = [this](std::int64_t column, std::int64_t row) {
        return column >= 0 && column < width_ && row >= 0 && row < height_;
    };
    // Calls visit(column, row) for every outline pixel in the picture.
    const auto forEachPixel = [&](auto visit) {
        for (std::int64_t column = 0; column < width_; ++column) {
            const std::int64_t dy = columnReach_[static_cast<std::size_t>(column)];
            if (dy < 0)
                continue;
            for (const std::int64_t row : {cy - dy, cy + dy})
                if (inPicture(column, row))
                    visit(column, row);
        }
        for (std::int64_t row = 0; row < height_; ++row) {
            const std::int64_t dx = rowReach_[static_cast<std::size_t>(row)];
            if (dx < 0)
                continue;
            for (const std::int64_t column : {cx - dx, cx + dx})
                if (inPicture(column, row))
                    visit(column, row);
        }
    };
    rowStart_.assign(rows + 1, 0);
    forEachPixel(
        [&](std::int64_t, std::int64_t row) { ++rowStart_[static_cast<std::size_t>(row) + 1]; });
    for (std::size_t row = 0; row < rows; ++row)
        rowStart_[row + 1] += rowStart_[row];
    pixels_.resize(rowStart_[rows]);
    nextInRow_.assign(rowStart_.begin(), rowStart_.end() - 1);
    forEachPixel([&](std::int64_t column, std::int64_t row) {
        pixels_[nextInRow_[static_cast<std::size_t>(row)]++] = {static_cast<std::int32_t>(column),
                                                                static_cast<std::int32_t>(row)};
    });
}

} // namespace raster

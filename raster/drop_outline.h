// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The drop's outline as a picture shows it: the circle inscribed in the box from (cx − R, cy − R)
// to (cx + R, cy + R), one pixel wide, sampled once per column and once per row that it spans
// within the picture, so that steep and flat arcs both come out connected and it never has more
// than 2·(W + H) pixels, whatever R.
//
// Held as its pixels ordered by row, so that it can be drawn a band of rows at a time.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace raster {

// A pixel of the picture: column and row from its top-left corner.
struct Pixel {
    std::int32_t column;
    std::int32_t row;
};

class DropOutline {
  public:
    // The outline of radius R (−R draws as R, 0 draws nothing) on a width × height picture.
    // Keeps what it has when asked for the same again.
    void build(std::int32_t width, std::int32_t height, std::int32_t radius);

    // Its pixels in rows first to end − 1, row by row.
    std::span<const Pixel> pixelsInRows(std::int32_t first, std::int32_t end) const {
        const std::uint32_t from = rowStart_[static_cast<std::size_t>(first)];
        const std::uint32_t to = rowStart_[static_cast<std::size_t>(end)];
        return {pixels_.data() + from, to - from};
    }
    std::span<const Pixel> pixels() const { return pixels_; }

  private:
    void sortByRow();

    bool built_ = false;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t radius_ = 0;
    std::int32_t centreColumn_ = 0;
    std::int32_t centreRow_ = 0;
    // Per column, the distance of its two outline pixels above and below the centre row; per
    // row, that of its two left and right of the centre column; −1 where the circle does not
    // span it or reaches beyond the picture.
    std::vector<std::int32_t> columnReach_;
    std::vector<std::int32_t> rowReach_;
    std::vector<Pixel> pixels_;            // inside the picture, ordered by row
    std::vector<std::uint32_t> rowStart_;  // height + 1 offsets into pixels_
    std::vector<std::uint32_t> nextInRow_; // for the sort
};

} // namespace raster

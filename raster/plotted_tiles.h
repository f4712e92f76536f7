// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which square tiles of a picture the bands' strokes have set pixels in, so that a window can
// repaint just what a redraw changed: one byte a tile, row after row, 2^shift pixels a side and
// (W + side − 1) div side tiles a row.
#pragma once

#include <cstdint>
#include <vector>

#include "raster/drawing_record.h"

namespace raster {

class PlottedTiles {
  public:
    static constexpr int kDefaultShift = 6; // 64 × 64 pixels

    // Whether tiles are marked at all, and their size; both count from the next `start`.
    void track(bool tracking, int shift = kDefaultShift) {
        tracking_ = tracking;
        shift_ = shift;
    }

    // No tile marked, and none kept: a picture that could not be made has no tiles.
    void clear() { marks_.clear(); }

    // Every tile of a width × height picture unmarked (none kept when not tracking).
    void start(std::int32_t width, std::int32_t height);

    // Marks the tiles of the record's ops that are not hidden, on a picture `height` rows high;
    // the axes are not counted.
    void mark(const DrawingRecord& record, std::int32_t height);

    std::int64_t perRow() const { return perRow_; }
    // Empty unless tracking was asked for before the last `start`.
    const std::vector<std::uint8_t>& marks() const { return marks_; }

  private:
    bool tracking_ = false;
    int shift_ = kDefaultShift;
    int shiftOfMarks_ = kDefaultShift; // of the tiles counted now
    std::int64_t perRow_ = 0;
    std::vector<std::uint8_t> marks_;
};

} // namespace raster

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes a fresh picture from a drawing's record: white, the drop's outline and then the record's
// ops in order, one band of rows at a time, each band small enough to stay in the processor's
// second-level cache while all of it is drawn. Every pixel is written once from the cache
// instead of by a fill of the whole raster that scattered stores must then fetch back.
//
// A raster too large for the last-level cache may go through a scratch band that is copied out
// with streaming stores, which write memory without first reading what they replace. Whether
// that is faster than writing the bands in place depends on the machine: the first writes of
// each such size try both ways in turn, timed, and the writes after them take the faster.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "raster/drawing_record.h"
#include "raster/drop_outline.h"
#include "raster/picture.h"

namespace raster {

// Which of two ways of doing the same work is the faster here, by timing each on its first uses.
class FasterOfTwo {
  public:
    static constexpr int kTrials = 3; // of each way; the fastest of them counts

    // Starts again with no timings (another size of work).
    void restart();
    // Whether the next use takes the second way: in turn while trying, then the faster.
    bool secondNext() const;
    void timed(bool second, std::chrono::steady_clock::duration took);

  private:
    int trials_ = 0;
    std::chrono::steady_clock::duration best_[2] = {std::chrono::steady_clock::duration::max(),
                                                    std::chrono::steady_clock::duration::max()};
};

class FreshPictureWriter {
  public:
    // Makes ready for a picture of this size: the only step that allocates. A new size starts
    // the choice of the way to write it again.
    void prepare(std::int32_t width, std::int32_t height);

    // The outline must be that of the picture's size and the record's radius, and the writer
    // prepared for the picture's size. Puts the record's pixel runs whose rows go both ways in
    // order of rows, which changes no pixel: a run is one colour.
    void write(Picture& picture, const DropOutline& outline, DrawingRecord& record);

    // How many rows a band of a picture this wide has, and whether a picture may be written by
    // streaming stores; from the cache sizes of the processor it runs on.
    static std::int32_t bandRows(std::int32_t width, std::int32_t height);
    static bool mayStream(std::int64_t bytes);

    // Whether the next write of a picture of the prepared size streams.
    bool streamsNext() const { return mayStream_ && choice_.secondNext(); }

  private:
    struct Band {
        std::uint32_t* pixels; // the band's first row
        std::int32_t firstRow;
        std::int32_t endRow;
        std::int32_t width;
        void set(std::int32_t column, std::int32_t row, std::uint32_t word) const {
            pixels[std::int64_t{row - firstRow} * width + column] = word;
        }
    };
    static void drawBand(const Band& band, const Picture& picture, const DropOutline& outline,
                         DrawingRecord& record);
    static void drawPixels(const Band& band, const DrawingRecord& record, DrawOp& op);
    static void drawColumns(const Band& band, const DrawingRecord& record, DrawOp& op);

    std::vector<std::uint32_t> scratch_;
    std::int32_t width_ = -1;
    std::int32_t height_ = -1;
    bool mayStream_ = false;
    FasterOfTwo choice_; // in place, or streamed
};

// The axes' pixels within rows [firstRow, endRow) of a width × height picture: calls
// row(row, firstColumn, lastColumn) for the horizontal axis and column(column, firstRow,
// lastRow) for the vertical one, where they have pixels there.
template <class Row, class Column>
void forAxesInRows(std::int32_t width, std::int32_t height, std::int32_t firstRow,
                   std::int32_t endRow, Row row, Column column) {
    if (width <= 0 || height <= 0)
        return;
    const std::int32_t n = width / 2;
    const std::int32_t cx = width / 2;
    const std::int32_t cy = height / 2;
    // Horizontal: columns cx + i for i = −n … n, which is every column of the picture.
    if (cy >= firstRow && cy < endRow)
        row(cy, 0, width - 1);
    // Vertical: rows cy − i for i = −n … n, n being half the width and not the height.
    const std::int64_t from = std::max<std::int64_t>(std::int64_t{cy} - n, firstRow);
    const std::int64_t to = std::min<std::int64_t>(std::int64_t{cy} + n, endRow - 1);
    if (from <= to)
        column(cx, static_cast<std::int32_t>(from), static_cast<std::int32_t>(to));
}

} // namespace raster

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "raster/plotted_tiles.h"

#include <algorithm>

#include "raster/run_rows.h"

namespace raster {

void PlottedTiles::start(std::int32_t width, std::int32_t height) {
    shiftOfMarks_ = shift_;
    const std::int64_t side = std::int64_t{1} << shiftOfMarks_;
    perRow_ = (std::int64_t{width} + side - 1) >> shiftOfMarks_;
    if (tracking_) {
        const std::int64_t rows = (std::int64_t{height} + side - 1) >> shiftOfMarks_;
        marks_.assign(static_cast<std::size_t>(perRow_ * rows), 0);
    }
}

void PlottedTiles::markColumns(const DrawOp& op, std::span<const std::int32_t> rows,
                               std::int32_t height) {
    // A run's rows are cut to just outside the picture, and those mark nothing; the rest are one
    // stretch of the monotonic run.
    const IndexRange inside = rowsWithin(rows, op.ascending, 0, height);
    std::uint8_t* const tiles = marks_.data();
    const std::int64_t perRow = perRow_;
    const int shift = shiftOfMarks_;
    const std::int64_t side = std::int64_t{1} << shift;
    for (std::size_t i = inside.first; i < inside.end;) {
        // The stretch's part in one column of tiles, where its tile rows are monotonic too: when
        // its first and last lie in the same or neighbouring tile rows, they are all it has.
        const std::int64_t column = op.firstColumn + static_cast<std::int64_t>(i);
        const std::size_t end = std::min<std::size_t>(
            inside.end, i + static_cast<std::size_t>(side - (column & (side - 1))));
        std::uint8_t* const tileColumn = tiles + (column >> shift);
        const std::int32_t first = rows[i] >> shift, last = rows[end - 1] >> shift;
        if (first - last <= 1 && last - first <= 1) {
            tileColumn[first * perRow] = 1;
            tileColumn[last * perRow] = 1;
        } else {
            for (std::size_t k = i; k < end; ++k)
                tileColumn[(rows[k] >> shift) * perRow] = 1;
        }
        i = end;
    }
}

void PlottedTiles::mark(const DrawingRecord& record, std::int32_t height) {
    if (marks_.empty())
        return;
    std::uint8_t* const tiles = marks_.data();
    const std::int64_t perRow = perRow_;
    const int shift = shiftOfMarks_;
    for (const DrawOp& op : record.ops()) {
        if (op.hidden)
            continue;
        if (op.kind == DrawOp::Kind::Pixels) {
            for (const Pixel& p : record.pixelsOf(op))
                tiles[(p.row >> shift) * perRow + (p.column >> shift)] = 1;
        } else if (op.kind == DrawOp::Kind::Columns) {
            markColumns(op, record.rowsOf(op), height);
        } else if (op.kind == DrawOp::Kind::Row) {
            std::uint8_t* const line = tiles + (op.row >> shift) * perRow;
            std::fill(line + (op.firstColumn >> shift), line + (op.lastColumn >> shift) + 1, 1);
        }
    }
}

} // namespace raster

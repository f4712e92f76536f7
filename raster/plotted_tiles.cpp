// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "raster/plotted_tiles.h"

#include <algorithm>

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
            // A run's rows are cut to just outside the picture, and those mark nothing.
            const std::span<const std::int32_t> rows = record.rowsOf(op);
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (static_cast<std::uint32_t>(rows[i]) < static_cast<std::uint32_t>(height))
                    tiles[(rows[i] >> shift) * perRow +
                          ((op.firstColumn + static_cast<std::int64_t>(i)) >> shift)] = 1;
        } else if (op.kind == DrawOp::Kind::Row) {
            std::uint8_t* const line = tiles + (op.row >> shift) * perRow;
            std::fill(line + (op.firstColumn >> shift), line + (op.lastColumn >> shift) + 1, 1);
        }
    }
}

} // namespace raster

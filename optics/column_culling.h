// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which columns of a stroke can matter, so that a stroke on a large picture forms few points
// that change nothing: the part of its range outside which no column can fail or set a pixel,
// and, of a run of points formed, those inside the drop. Private to the optics, whose drawn path
// asks them; a sink that wants every point is handed every one.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>

#include "numbers/wrapping.h"
#include "optics/ray_steps.h"
#include "raster/plot_sink.h"

namespace optics {

// The columns of strokes on one picture, about one drop, that can show.
class ColumnCulling {
  public:
    ColumnCulling(raster::PictureSize picture, const DropGeometry& geometry)
        : picture_(picture), geometry_(geometry) {}

    // The part of `range` outside which no column of y = m·x + q can fail or set a pixel of
    // the picture; the whole range where that cannot be shown cheaply. It rests on the row
    // round(x·m + q) being monotonic in x, since every rounding on the way is.
    ColumnRange columnsThatCanShow(double m, double q, ColumnRange range, bool clipped) const;

  private:
    std::optional<std::int64_t> rowAt(std::int32_t x, double m, double q) const;
    ColumnRange rowsInPicture(double m, double q, ColumnRange range) const;
    bool outsideOnOneSide(double m, double q, ColumnRange range, std::int64_t lowest,
                          std::int64_t highest) const;
    ColumnRange stripAcrossDrop(double m, double q) const;

    raster::PictureSize picture_;
    DropGeometry geometry_;
};

// Strictly inside the circle x² + y² = R2, each square and the sum wrapping at 32 bits.
inline bool insideDrop(std::int32_t x, std::int32_t y, std::int32_t radiusSquared) {
    return numbers::wrappingAdd(numbers::wrappingMul(x, x), numbers::wrappingMul(y, y)) <
           radiusSquared;
}

// Bit i of `inside`, which starts cleared and holds a bit for each point, for each point
// (first + i, ys[i]): insideDrop. By AVX2 where the processor has it.
void markInside(std::int32_t first, const std::int32_t* ys, std::int32_t count,
                std::int32_t radiusSquared, std::uint64_t* inside);

// The first index from `from` on, below `end`, whose bit in `bits` is `value`; else end.
inline std::int32_t nextWith(const std::uint64_t* bits, bool value, std::int32_t from,
                             std::int32_t end) {
    while (from < end) {
        const std::uint64_t word = (value ? bits[from / 64] : ~bits[from / 64]) >> (from % 64);
        if (word != 0)
            return std::min(end, from + std::countr_zero(word));
        from = (from / 64 + 1) * 64;
    }
    return end;
}

} // namespace optics

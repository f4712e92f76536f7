// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optics/column_culling.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "optics/column_culling_avx2.h"
#include "optics/row_kernel.h"
#include "platform/processor.h"

namespace optics {

void markInside(std::int32_t first, const std::int32_t* ys, std::int32_t count,
                std::int32_t radiusSquared, std::uint64_t* inside) {
    const std::int32_t marked =
        platform::processorHasAvx2() ? markInsideAvx2(first, ys, count, radiusSquared, inside) : 0;
    for (std::int32_t i = marked; i < count; ++i)
        if (insideDrop(first + i, ys[i], radiusSquared))
            inside[i / 64] |= std::uint64_t{1} << (i % 64);
}

ColumnRange ColumnCulling::columnsThatCanShow(double m, double q, ColumnRange range,
                                              bool clipped) const {
    if (range.first > range.last)
        return range;
    constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
    // Rows within 32 bits at both ends are so in between: then nothing fails and no row
    // wraps around into the picture. Otherwise every column is drawn, and fails, as it comes.
    for (const std::int32_t end : {range.first, range.last}) {
        const std::optional<std::int64_t> row = rowAt(end, m, q);
        if (!row || *row < kInt32Min || *row > kInt32Max)
            return range;
    }
    ColumnRange shown = rowsInPicture(m, q, range);
    // Inside the picture, with both sides under 2^15, x² + y² cannot wrap, so a point of
    // the stroke inside the drop lies in the disc x² + y² < R2 and within half a pixel
    // (and the rounding of the row) of the line: its column lies in the x-extent of that
    // strip's part of the disc.
    if (clipped && geometry_.halfWidth() < 32768 && picture_.height < 65536) {
        if (geometry_.radiusSquared() <= 0)
            return {0, -1};
        const ColumnRange chord = stripAcrossDrop(m, q);
        shown.first = std::max(shown.first, chord.first);
        shown.last = std::min(shown.last, chord.last);
    }
    return shown;
}

// The row of one column by the x87 formula itself, which for one column costs less than
// setting up the double path; none where it has none.
std::optional<std::int64_t> ColumnCulling::rowAt(std::int32_t x, double m, double q) const {
    std::int64_t row;
    if (roundLineRowsX87(x, 1, m, q, &row).filled == 0)
        return std::nullopt;
    return row;
}

// The columns of `range`, whose ends have rows within 32 bits, that can have a row within
// the picture's, or the whole range. The crossings of the rows half a pixel beyond the
// picture are estimated in double and widened by a margin far above their error; the
// exact rows just outside the estimate must then lie beyond the picture on their own side,
// or the estimate is not taken.
ColumnRange ColumnCulling::rowsInPicture(double m, double q, ColumnRange range) const {
    // Drop coordinates of the picture's bottom and top rows.
    const std::int64_t lowest = std::int64_t{picture_.height / 2} - picture_.height + 1;
    const std::int64_t highest = picture_.height / 2;
    if (m == 0) { // one row for every column: round(q)
        const std::int64_t row = *rowAt(range.first, m, q);
        return row >= lowest && row <= highest ? range : ColumnRange{range.first, range.first - 1};
    }
    const double below = (static_cast<double>(lowest) - 0.5 - q) / m;
    const double above = (static_cast<double>(highest) + 0.5 - q) / m;
    const double margin = 2 + 0x1p-40 * (std::fabs(below) + std::fabs(above) + std::fabs(q / m));
    const double low = std::min(below, above) - margin;
    const double high = std::max(below, above) + margin;
    if (!(low <= high) || !std::isfinite(margin))
        return range;
    const double first = std::max(std::ceil(low), static_cast<double>(range.first));
    const double last = std::min(std::floor(high), static_cast<double>(range.last));
    if (first > last) // the range ends at columns beyond the picture on the same side
        return outsideOnOneSide(m, q, range, lowest, highest)
                   ? ColumnRange{range.first, range.first - 1}
                   : range;
    const ColumnRange shown{static_cast<std::int32_t>(first), static_cast<std::int32_t>(last)};
    // Beyond the picture: below it on the side where the rows are lower, above on the other.
    const auto beyond = [&](std::int32_t x, bool lowSide) {
        const std::int64_t row = *rowAt(x, m, q);
        return lowSide ? row < lowest : row > highest;
    };
    const bool risesToTheRight = m > 0;
    if ((shown.first > range.first && !beyond(shown.first - 1, risesToTheRight)) ||
        (shown.last < range.last && !beyond(shown.last + 1, !risesToTheRight)))
        return range;
    return shown;
}

// Whether every column of `range` (ends within 32 bits) has its row on one side beyond the
// picture: both ends are, on the same side, and the rows are monotonic.
bool ColumnCulling::outsideOnOneSide(double m, double q, ColumnRange range, std::int64_t lowest,
                                     std::int64_t highest) const {
    const std::int64_t a = *rowAt(range.first, m, q);
    const std::int64_t b = *rowAt(range.last, m, q);
    return (a < lowest && b < lowest) || (a > highest && b > highest);
}

// The columns, widened by one on each side, of the part of the disc x² + y² < R2 (R2 > 0)
// that lies within half a pixel (and the rounding of the row) of y = m·x + q vertically. A
// convex region: its extreme x are where the strip's edges cross the circle, or the circle's
// own leftmost and rightmost points when the strip covers them. An estimate in double, hence
// the widening; the columns inside are tested exactly.
ColumnRange ColumnCulling::stripAcrossDrop(double m, double q) const {
    const ColumnRange everything{-geometry_.halfWidth() - 1, geometry_.halfWidth() + 1};
    if (!(std::fabs(m) < 1e150)) // m² would overflow: no estimate
        return everything;
    const double r2 = geometry_.radiusSquared();
    const double r = std::sqrt(r2);
    const double halfStrip =
        0.5 + 1e-6 + 0x1p-50 * (std::fabs(m) * geometry_.halfWidth() + std::fabs(q));
    const double a = m * m + 1;
    double low = std::numeric_limits<double>::infinity(), high = -low;
    const auto take = [&](double x) {
        low = std::min(low, x);
        high = std::max(high, x);
    };
    for (double edge : {q - halfStrip, q + halfStrip}) {
        // The roots of (m² + 1)·x² + 2·m·edge·x + edge² − R2, with the discriminant in the
        // form that does not cancel.
        const double quarterDiscriminant = a * r2 - edge * edge;
        if (quarterDiscriminant >= 0) {
            const double root = std::sqrt(quarterDiscriminant);
            take((-m * edge - root) / a);
            take((-m * edge + root) / a);
        }
    }
    for (double x : {-r, r})
        if (std::fabs(m * x + q) <= halfStrip)
            take(x);
    if (!(low <= high) || !std::isfinite(low) || !std::isfinite(high))
        return {0, -1};
    const double margin = 1 + 1e-9 * r;
    const double limit = geometry_.halfWidth() + 1.0;
    return {static_cast<std::int32_t>(std::clamp(low - margin, -limit, limit)),
            static_cast<std::int32_t>(std::clamp(high + margin, -limit, limit))};
}

} // namespace optics

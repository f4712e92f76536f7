// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rows of a run of columns as the scene records them: each stroke row turned into a picture
// row and cut to just above or just below the picture, and the part of a run whose rows lie in
// a span of picture rows, found by halving since the runs it is asked of are monotonic.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace raster {

// Which way the rows of a run go: up somewhere, down somewhere.
struct Direction {
    bool rising = false;
    bool falling = false;
};

// rows[i] = cy − ys[i] cut to [−1, height]: −1 for any row above the picture, height for any
// below it, which keeps the order of the rows along the run. cy and height are a picture's
// (0 ≤ cy ≤ height < 2^30). Returns which way the cut rows go.
Direction cutRows(const std::int32_t* ys, std::size_t count, std::int32_t cy, std::int32_t height,
                  std::int32_t* rows);

// The indices [first, end) of the rows of a monotonic run that lie in [top, bottom): ascending
// or not (then descending).
struct IndexRange {
    std::size_t first;
    std::size_t end;
};
inline IndexRange rowsWithin(std::span<const std::int32_t> rows, bool ascending, std::int32_t top,
                             std::int32_t bottom) {
    const std::int32_t* const begin = rows.data();
    const std::int32_t* const end = begin + rows.size();
    if (ascending) {
        const std::int32_t* from = std::lower_bound(begin, end, top);
        const std::int32_t* to = std::lower_bound(from, end, bottom);
        return {static_cast<std::size_t>(from - begin), static_cast<std::size_t>(to - begin)};
    }
    const std::int32_t* from =
        std::partition_point(begin, end, [bottom](std::int32_t r) { return r >= bottom; });
    const std::int32_t* to =
        std::partition_point(from, end, [top](std::int32_t r) { return r >= top; });
    return {static_cast<std::size_t>(from - begin), static_cast<std::size_t>(to - begin)};
}

} // namespace raster

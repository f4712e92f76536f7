// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "raster/run_rows.h"

#include <emmintrin.h>

#include <algorithm>

#include "platform/processor.h"
#include "raster/run_rows_avx2.h"

namespace raster {

namespace {

// The larger and the smaller of each lane, by SSE2, which has no instruction for either.
__m128i largerOf(__m128i a, __m128i b) {
    const __m128i aIsLarger = _mm_cmpgt_epi32(a, b);
    return _mm_or_si128(_mm_and_si128(aIsLarger, a), _mm_andnot_si128(aIsLarger, b));
}
__m128i smallerOf(__m128i a, __m128i b) {
    const __m128i aIsLarger = _mm_cmpgt_epi32(a, b);
    return _mm_or_si128(_mm_and_si128(aIsLarger, b), _mm_andnot_si128(aIsLarger, a));
}

// Four lanes at a time, by SSE2, which every x86-64 processor has. Leaves the rows from the
// returned index on, which the vector loop did not compare, to the caller.
std::size_t cutRowsSse2(const std::int32_t* ys, std::size_t count, std::int32_t cy,
                        std::int32_t low, std::int32_t high, std::int32_t* rows,
                        Direction& direction) {
    std::size_t i = 0;
    const __m128i centre = _mm_set1_epi32(cy);
    const __m128i lowest = _mm_set1_epi32(low), highest = _mm_set1_epi32(high);
    for (; i + 4 <= count; i += 4) {
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ys + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rows + i),
                         _mm_sub_epi32(centre, smallerOf(largerOf(y, lowest), highest)));
    }
    for (; i < count; ++i)
        rows[i] = cy - std::clamp(ys[i], low, high);
    // Which way: each row against the one before.
    __m128i up = _mm_setzero_si128(), down = _mm_setzero_si128();
    std::size_t k = 1;
    for (; k + 4 <= count; k += 4) {
        const __m128i now = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows + k));
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows + k - 1));
        up = _mm_or_si128(up, _mm_cmpgt_epi32(now, before));
        down = _mm_or_si128(down, _mm_cmpgt_epi32(before, now));
    }
    direction = {_mm_movemask_epi8(up) != 0, _mm_movemask_epi8(down) != 0};
    return k;
}

} // namespace

Direction cutRows(const std::int32_t* ys, std::size_t count, std::int32_t cy, std::int32_t height,
                  std::int32_t* rows) {
    // cy − clamp(y, cy − height, cy + 1): the clamp keeps the difference within 32 bits, and a
    // y beyond either bound gives the bound's row, −1 or height.
    const std::int32_t low = cy - height, high = cy + 1;
    Direction direction;
    const std::size_t compared = platform::processorHasAvx2()
                                     ? cutRowsAvx2(ys, count, cy, low, high, rows, direction)
                                     : cutRowsSse2(ys, count, cy, low, high, rows, direction);
    for (std::size_t k = compared; k < count; ++k) {
        direction.rising |= rows[k] > rows[k - 1];
        direction.falling |= rows[k] < rows[k - 1];
    }
    return direction;
}

} // namespace raster

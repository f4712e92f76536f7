// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "raster/run_rows_avx2.h"

#include <immintrin.h>

#include <algorithm>

namespace raster {

__attribute__((target("avx2"))) std::size_t cutRowsAvx2(const std::int32_t* ys, std::size_t count,
                                                        std::int32_t cy, std::int32_t low,
                                                        std::int32_t high, std::int32_t* rows,
                                                        Direction& direction) {
    const __m256i centre = _mm256_set1_epi32(cy);
    const __m256i lowest = _mm256_set1_epi32(low), highest = _mm256_set1_epi32(high);
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ys + i));
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(rows + i),
            _mm256_sub_epi32(centre, _mm256_min_epi32(_mm256_max_epi32(y, lowest), highest)));
    }
    for (std::size_t k = i; k < count; ++k)
        rows[k] = cy - std::clamp(ys[k], low, high);
    __m256i up = _mm256_setzero_si256(), down = _mm256_setzero_si256();
    std::size_t k = 1;
    for (; k + 8 <= count; k += 8) {
        const __m256i now = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows + k));
        const __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows + k - 1));
        up = _mm256_or_si256(up, _mm256_cmpgt_epi32(now, before));
        down = _mm256_or_si256(down, _mm256_cmpgt_epi32(before, now));
    }
    direction = {_mm256_movemask_epi8(up) != 0, _mm256_movemask_epi8(down) != 0};
    return k;
}

} // namespace raster

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optics/column_culling_avx2.h"

#include <immintrin.h>

namespace optics {

__attribute__((target("avx2"))) std::int32_t
markInsideAvx2(std::int32_t first, const std::int32_t* ys, std::int32_t count,
               std::int32_t radiusSquared, std::uint64_t* inside) {
    const __m256i r2 = _mm256_set1_epi32(radiusSquared);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    std::int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i x = _mm256_add_epi32(_mm256_set1_epi32(first + i), lanes);
        const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ys + i));
        const __m256i sum = _mm256_add_epi32(_mm256_mullo_epi32(x, x), _mm256_mullo_epi32(y, y));
        const auto bits = static_cast<std::uint32_t>(
            _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpgt_epi32(r2, sum))));
        inside[i / 64] |= std::uint64_t{bits} << (i % 64);
    }
    return i;
}

} // namespace optics

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optics/row_kernel_avx2.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "optics/row_kernel_x87.h"

namespace optics {

namespace {

// Four columns in double precision: t = fl(fl(x·m) + q), its nearest whole number r (by the
// sum with 1.5 · 2^52, whose bits then hold r), and which lanes may take r.
struct Group {
    __m256i rows;
    int accepted; // bit i set: lane i's r is the row of the x87 formula
};

__attribute__((target("avx2"))) inline Group formGroup(__m256d x, __m256d m, __m256d q,
                                                       __m256d limit) {
    const __m256d magic = _mm256_set1_pd(0x1.8p52);
    const __m256d absolute = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFF));
    // A rounded product, then a rounded sum: two instructions, never fused.
    const __m256d t = _mm256_add_pd(_mm256_mul_pd(x, m), q);
    const __m256d shifted = _mm256_add_pd(t, magic);
    const __m256d r = _mm256_sub_pd(shifted, magic);
    const __m256d off = _mm256_and_pd(_mm256_sub_pd(t, r), absolute);
    const __m256d near = _mm256_cmp_pd(off, limit, _CMP_LT_OQ);
    return {_mm256_sub_epi64(_mm256_castpd_si256(shifted), _mm256_castpd_si256(magic)),
            _mm256_movemask_pd(near)};
}

// A group's four rows into a run of 64-bit rows, or of their low 32 bits read as signed numbers
// (the low doublet of each lane, gathered by one shuffle).
__attribute__((target("avx2"))) inline void storeGroup(std::int64_t* rows, __m256i group) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(rows), group);
}
__attribute__((target("avx2"))) inline void storeGroup(std::int32_t* rows, __m256i group) {
    const __m128 low = _mm_castsi128_ps(_mm256_castsi256_si128(group));
    const __m128 high = _mm_castsi128_ps(_mm256_extracti128_si256(group, 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(rows),
                     _mm_castps_si128(_mm_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0))));
}

// Why a row of the double path is the row of the x87 formula.
//
// Let p = x·m and s = p + q exactly, and X the largest |x| of the run, so |p| ≤ |m|·X.
// The x87 formula rounds twice to a 64-bit significand, u = 2^-64, with neither underflow nor
// overflow (|p| is 0 or between 2^-1074 and 2^1055):
//   v1 = p(1 + d1), v = (v1 + q)(1 + d2), |d1|, |d2| ≤ u,
//   |v − s| ≤ u|p| + u(|p|(1 + u) + |q|) ≤ 2.001·u|p| + u|q|.
// The double path rounds twice to 53 bits, w = 2^-53; the product may underflow, losing up to
// 2^-1075 more, while a sum that underflows is exact:
//   t1 = p(1 + e1) + η, |e1| ≤ w, |η| ≤ 2^-1075; t = (t1 + q)(1 + e2), |e2| ≤ w,
//   |t − s| ≤ w|p| + 2^-1075 + w(|p|(1 + w) + 2^-1075 + |q|) ≤ 2.001·w|p| + w|q| + 2^-1074.
// Together
//   |t − v| ≤ 2.001·(w + u)·|m|X + (w + u)|q| + 2^-1074 < 2^-51·(|m|X + |q|) + 2^-1074 = B*.
// The run computes B = fl(fl(fl(|m|·X) + |q|) · 2^-50) + 2^-52 ≥ B*: the roundings of |m|·X and
// of the sum lose less than 2^-52 of it against the factor 2 between 2^-50 and 2^-51, and an
// underflow of the scaled sum loses less than 2^-1074, far below the 2^-52 added.
// A lane takes r = rint(t) where |t − r| < L = fl(1/2 − 4B). L exceeds 1/2 − 4B by at most half
// a unit in the last place of a number below 1/2, 2^-55. So
//   |v − r| ≤ |v − t| + |t − r| < B + 1/2 − 4B + 2^-55 = 1/2 − 3B + 2^-55 ≤ 1/2 − 3·2^-52 + 2^-55
// is below 1/2: r is the whole number nearest to v whichever way a tie would go, round(v) = r.
// A lane can only be taken where 4B < 1/2 + 2^-55, and |t| ≤ (|m|X + |q|)(1 + 2^-51) while
// 4B ≥ 2^-48·(|m|X + |q|)(1 − 2^-52), so its |t| is below 2^48: r lies far inside 64 bits, so
// no failure is passed over, and the sum t + 1.5 · 2^52 lies in (2^52, 2^53), where doubles are
// whole numbers, so it rounds to 1.5 · 2^52 + r, its bits less those of 1.5 · 2^52 are r, and
// t − r is exact. An infinite or not-a-number t or B fails the test. All of it needs SSE
// rounding to nearest without flush to zero and the x87 unit at 64 bits rounding to nearest,
// which rowPath checks.
//
// The run on the double path, its rows stored as Row. A group with a column the double path
// does not take is completed in a buffer of 64-bit rows by the x87 formula, as is the last,
// partial one.
template <class Row>
__attribute__((target("avx2"))) RowRun formRowsAvx2(std::int32_t first, std::int32_t count,
                                                    double m, double q, Row* rows) {
    const std::int64_t last = std::int64_t{first} + count - 1;
    const double widest = static_cast<double>(std::max(std::llabs(first), std::llabs(last)));
    const double bound = (std::fabs(m) * widest + std::fabs(q)) * 0x1p-50 + 0x1p-52;
    const __m256d limit = _mm256_set1_pd(0.5 - 4 * bound);
    const __m256d mm = _mm256_set1_pd(m), qq = _mm256_set1_pd(q);
    const __m256d step = _mm256_set1_pd(4);
    __m256d x = _mm256_add_pd(_mm256_set1_pd(first), _mm256_setr_pd(0, 1, 2, 3));
    std::int32_t formedByX87 = 0;
    for (std::int32_t i = 0; i < count; i += 4) {
        const Group group = formGroup(x, mm, qq, limit);
        const int lanes = std::min(4, count - i);
        if (group.accepted == 0xF && lanes == 4) [[likely]] {
            storeGroup(rows + i, group.rows);
        } else {
            alignas(32) std::int64_t buffer[4];
            _mm256_store_si256(reinterpret_cast<__m256i*>(buffer), group.rows);
            const int failed =
                formRejected(first + i, lanes, group.accepted, m, q, buffer, formedByX87);
            copyRows(buffer, failed >= 0 ? failed : lanes, rows + i);
            if (failed >= 0)
                return {i + failed, formedByX87};
        }
        x = _mm256_add_pd(x, step);
    }
    return {count, formedByX87};
}

} // namespace

RowRun roundLineRowsAvx2(std::int32_t first, std::int32_t count, double m, double q,
                         std::int64_t* rows) {
    return formRowsAvx2(first, count, m, q, rows);
}

RowRun roundLineRowsAvx2Low32(std::int32_t first, std::int32_t count, double m, double q,
                              std::int32_t* rows) {
    return formRowsAvx2(first, count, m, q, rows);
}

} // namespace optics

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// What both paths of the row kernel share: the x87 formula for one column, the completion of the
// columns a group of the double path did not take, and the narrowing of rows to 32 bits. Private
// to the optics.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "numbers/extended.h"

namespace optics {

inline constexpr std::int64_t kIndefinite = std::numeric_limits<std::int64_t>::min();

// One column by the x87 formula: FILD, FMUL, FADD, FISTP with m and q read from their doubles
// (exact). False when the row is outside the signed 64-bit range: FISTP then stores the integer
// indefinite, which is also the true row for v from -2^63 to just below -2^63 + 1/2, so those
// are told apart by v.
inline bool x87Row(std::int32_t x, double m, double q, std::int64_t& row) {
    long double v;
    asm("fildl %2\n\t"
        "fmull %3\n\t"
        "faddl %4\n\t"
        "fld %%st(0)\n\t"
        "fistpll %1"
        : "=t"(v), "=m"(row)
        : "m"(x), "m"(m), "m"(q));
    return row != kIndefinite || (v >= -numbers::kTwoToThe63 && v <= 0);
}

// The columns of one group that the double path did not take (a clear bit of `accepted`), in
// ascending order, by the x87 formula. The lane of the first that fails, or -1.
inline int formRejected(std::int32_t firstColumn, int lanes, int accepted, double m, double q,
                        std::int64_t* rows, std::int32_t& formedByX87) {
    for (int lane = 0; lane < lanes; ++lane) {
        if (accepted >> lane & 1)
            continue;
        ++formedByX87;
        if (!x87Row(firstColumn + lane, m, q, rows[lane]))
            return lane;
    }
    return -1;
}

// Rows as they are, or each cut to its low 32 bits read as a signed number.
template <class Row> void copyRows(const std::int64_t* from, int count, Row* rows) {
    std::transform(from, from + count, rows, [](std::int64_t row) {
        if constexpr (sizeof(Row) == 4)
            return numbers::low32(row);
        else
            return row;
    });
}

} // namespace optics

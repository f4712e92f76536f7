// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optics/row_kernel.h"

#include <xmmintrin.h>

#include <algorithm>

#include "numbers/extended.h"
#include "optics/row_kernel_avx2.h"
#include "optics/row_kernel_x87.h"
#include "platform/processor.h"

namespace optics {

using namespace numbers;

namespace {

// Both units as the number model sets them; see rowPath.
bool unitsAsTheNumberModelSetsThem() {
    std::uint16_t control;
    asm volatile("fnstcw %0" : "=m"(control));
    // MXCSR: DAZ (bit 6) clear, all six masks (7 to 12) set, rounding (13, 14) to nearest, FTZ
    // (15) clear. x87: all six masks (0 to 5) set, precision (8, 9) 64 bits, rounding (10, 11)
    // to nearest.
    return (_mm_getcsr() & 0xFFC0) == 0x1F80 && (control & 0x0F3F) == 0x033F;
}

} // namespace

RowPath rowPath() {
    return platform::processorHasAvx2() && unitsAsTheNumberModelSetsThem() ? RowPath::Avx2
                                                                           : RowPath::X87;
}

RowRun roundLineRows(std::int32_t first, std::int32_t count, double m, double q,
                     std::int64_t* rows) {
    return rowPath() == RowPath::Avx2 ? roundLineRowsAvx2(first, count, m, q, rows)
                                      : roundLineRowsX87(first, count, m, q, rows);
}

RowRun roundLineRowsX87(std::int32_t first, std::int32_t count, double m, double q,
                        std::int64_t* rows) {
    // The four instructions per column on their own, so that nothing waits on a stored row;
    // the rare indefinite values are looked at afterwards.
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t x = first + i;
        asm("fildl %1\n\t"
            "fmull %2\n\t"
            "faddl %3\n\t"
            "fistpll %0"
            : "=m"(rows[i])
            : "m"(x), "m"(m), "m"(q));
    }
    for (std::int32_t i = 0; i < count; ++i)
        if (rows[i] == kIndefinite && !x87Row(first + i, m, q, rows[i]))
            return {i, i + 1};
    return {count, count};
}

RowRun roundLineRowsLow32(RowPath path, std::int32_t first, std::int32_t count, double m, double q,
                          std::int32_t* rows) {
    if (path == RowPath::Avx2)
        return roundLineRowsAvx2Low32(first, count, m, q, rows);
    // The x87 path forms 64-bit rows, a stretch at a time, and narrows them.
    constexpr std::int32_t kStretch = 256;
    std::int64_t wide[kStretch];
    RowRun run;
    for (std::int32_t i = 0; i < count; i += kStretch) {
        const std::int32_t n = std::min(kStretch, count - i);
        const RowRun part = roundLineRowsX87(first + i, n, m, q, wide);
        copyRows(wide, part.filled, rows + i);
        run = {i + part.filled, run.formedByX87 + part.formedByX87};
        if (part.filled < n)
            break;
    }
    return run;
}

} // namespace optics

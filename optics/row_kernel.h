// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rows of a line y = m·x + q over a run of columns, as a stroke draws them: round(x·m + q)
// in the number model, x·m and then + q each rounded to extended, the sum rounded to the nearest
// whole number with ties to even, a row outside the signed 64-bit range a failure.
//
// Where the processor has AVX2 the rows are formed four at a time in double precision and each
// is taken only where a proven bound on its distance from the extended value shows that both
// round to the same whole number; every other column is formed by the x87 formula itself. So
// the rows, and the column at which a run fails, are those of the x87 formula on any machine.
#pragma once

#include <cstdint>

namespace optics {

// What a run of rows came to.
struct RowRun {
    // rows[0 … filled − 1] hold their rows. When filled < count, the column first + filled has
    // no row in the signed 64-bit range (round fails there), and rows from it on are unspecified.
    std::int32_t filled = 0;
    // How many of the columns formed, a failing one included, went through the x87 formula.
    std::int32_t formedByX87 = 0;

    friend constexpr bool operator==(const RowRun&, const RowRun&) = default;
};

enum class RowPath { X87, Avx2 };

// The path roundLineRows takes now: AVX2 when the processor has it and both floating-point
// units are set as the number model sets them (SSE: rounding to nearest, no flush or denormal
// zeroing, every exception masked; x87: 64-bit significand, rounding to nearest, every exception
// masked); the x87 formula otherwise.
RowPath rowPath();

// rows[i] = round((first + i)·m + q) for 0 ≤ i < count, up to the first column whose row is
// outside the signed 64-bit range. m and q are finite, as every stored quantity is; the columns
// must stay within 32 bits (first + count − 1 ≤ 2^31 − 1), and `rows` must hold count values.
RowRun roundLineRows(std::int32_t first, std::int32_t count, double m, double q,
                     std::int64_t* rows);

// The two paths on their own, for tests and benchmarks. roundLineRowsAvx2 needs a processor
// with AVX2 and the settings that rowPath checks.
RowRun roundLineRowsX87(std::int32_t first, std::int32_t count, double m, double q,
                        std::int64_t* rows);
RowRun roundLineRowsAvx2(std::int32_t first, std::int32_t count, double m, double q,
                         std::int64_t* rows);

// The same rows, each cut to its low 32 bits read as a signed number (the rows a sink is handed),
// on the path given: the AVX2 path stores them straight from its lanes, the x87 path narrows its
// 64-bit rows. `filled` and `formedByX87` are those of the 64-bit run. The Avx2 one needs what
// roundLineRowsAvx2 needs.
RowRun roundLineRowsLow32(RowPath path, std::int32_t first, std::int32_t count, double m, double q,
                          std::int32_t* rows);

} // namespace optics

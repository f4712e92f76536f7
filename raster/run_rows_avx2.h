// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// cutRows's AVX2 form, for a processor that has it (platform::processorHasAvx2). Private to the
// raster.
#pragma once

#include <cstddef>
#include <cstdint>

#include "raster/run_rows.h"

namespace raster {

// cutRows's rows, and which way they go, eight lanes at a time with AVX2's 32-bit minimum and
// maximum. Leaves the rows from the returned index on, which the vector loop did not compare,
// to the caller.
std::size_t cutRowsAvx2(const std::int32_t* ys, std::size_t count, std::int32_t cy,
                        std::int32_t low, std::int32_t high, std::int32_t* rows,
                        Direction& direction);

} // namespace raster

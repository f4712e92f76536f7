// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The column culling's AVX2 form, for a processor that has it (platform::processorHasAvx2).
#pragma once

#include <cstdint>

namespace optics {

// markInside's test eight points at a time, for as many whole eights as `count` holds; returns
// how many points it marked. The 32-bit products and sum wrap as insideDrop's do.
std::int32_t markInsideAvx2(std::int32_t first, const std::int32_t* ys, std::int32_t count,
                            std::int32_t radiusSquared, std::uint64_t* inside);

} // namespace optics

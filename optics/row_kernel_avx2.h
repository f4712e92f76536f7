// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The row kernel's AVX2 path beside roundLineRowsAvx2 (row_kernel.h), for a processor that has
// it (platform::processorHasAvx2) with the settings that rowPath checks. Private to the optics.
#pragma once

#include <cstdint>

#include "optics/row_kernel.h"

namespace optics {

// roundLineRowsAvx2's rows, each stored as its low 32 bits read as a signed number.
RowRun roundLineRowsAvx2Low32(std::int32_t first, std::int32_t count, double m, double q,
                              std::int32_t* rows);

} // namespace optics

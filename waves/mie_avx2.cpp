// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "waves/mie_series.h"

namespace waves::mie_series {

__attribute__((target("avx2"))) void
sumSeriesAvx2(const std::vector<std::array<double, 4>>& weighted, Block& block) {
    sumSeries<1>(weighted, block);
}

} // namespace waves::mie_series

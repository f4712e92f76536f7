// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The memory a test or benchmark process holds, for bounds that allow a wide margin.
#pragma once

namespace testing_support {

// Resident memory in bytes, from /proc/self/statm; 0 where it cannot be read.
double residentBytes();

// The same in megabytes (10^6 bytes).
inline double residentMegabytes() {
    return residentBytes() / 1e6;
}

} // namespace testing_support

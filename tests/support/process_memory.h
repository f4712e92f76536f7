// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The memory a test or benchmark process holds, for bounds that allow a wide margin.
#pragma once

namespace testing_support {

// Resident memory in megabytes (10^6 bytes), from /proc/self/statm; 0 where it cannot be read.
double residentMegabytes();

} // namespace testing_support

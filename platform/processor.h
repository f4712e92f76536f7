// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the processor can run: how many threads at once, and whether the drawing and tracing
// paths may take their AVX2 form.
#pragma once

#include <algorithm>
#include <thread>

namespace platform {

// The threads the processor can run at once, at least 1 (when the system does not say).
inline unsigned processorCount() {
    return std::max(1u, std::thread::hardware_concurrency());
}

// Asked once: the answer cannot change while the program runs.
inline bool processorHasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

} // namespace platform

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the processor can run, for the drawing and tracing paths that have an AVX2 form.
#pragma once

namespace platform {

// Asked once: the answer cannot change while the program runs.
inline bool processorHasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

} // namespace platform

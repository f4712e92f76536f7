// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/memory_release.h"

#include <cstdlib> // defines __GLIBC__ where the C library is glibc's

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void releaseLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
    // Also keeps the allocator from moving the size as blocks are freed.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

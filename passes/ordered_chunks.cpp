// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/ordered_chunks.h"

namespace passes {

void WriteChunksInOrder(std::uint64_t chunkCount, unsigned jobs, const MakeChunk& make,
                        const WriteChunk& write) {
    MakeInOrder<std::string>(
        chunkCount, jobs, make,
        [&write](std::uint64_t chunk, const std::string& piece) { write(chunk, piece); });
}

} // namespace passes

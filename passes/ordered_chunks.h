// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Long outputs made in numbered pieces on several threads and written in order, so the result is
// byte for byte the same for any number of threads. Each thread runs the number model in a scope
// of its own: the x87 control word belongs to a thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "numbers/extended.h"

namespace passes {

// The threads the processor can run at once, at least 1.
unsigned ProcessorCount();

// Fills `out` (handed over empty) with the piece numbered `chunk`. It must depend on nothing but
// the chunk's number, so that it comes out the same on whichever thread makes it.
using MakeChunk =
    std::function<void(std::uint64_t chunk, const numbers::NumberModelScope&, std::string& out)>;
// Takes the piece numbered `chunk`, on the calling thread, in the order 0, 1, 2, ...
using WriteChunk = std::function<void(std::uint64_t chunk, std::string_view piece)>;

// Makes the pieces 0 … chunkCount − 1 on `jobs` threads (1: on the calling thread alone) and
// writes each in turn; at most a few pieces per thread wait to be written. What `make` or
// `write` throws stops the work and is rethrown here, after every piece before it was written:
// the outcome is that of making and writing the pieces one after the other.
void WriteChunksInOrder(std::uint64_t chunkCount, unsigned jobs, const MakeChunk& make,
                        const WriteChunk& write);

} // namespace passes

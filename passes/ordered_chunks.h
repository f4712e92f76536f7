// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Long work done in numbered pieces on several threads and taken in order, so the result is
// byte for byte the same for any number of threads. Each thread runs the number model in a scope
// of its own: the x87 control word belongs to a thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/extended.h"

namespace passes {

// Makes the pieces 0 … chunkCount − 1 on `jobs` threads (1: on the calling thread alone) with
// make(chunk, numberModel, piece), each into a piece that starts as Piece{}, and hands each to
// take(chunk, piece) on the calling thread in the order 0, 1, 2, ...; at most a few pieces per
// thread wait to be taken. A piece must depend on nothing but its chunk's number, so that it
// comes out the same on whichever thread makes it. What `make` or `take` throws stops the work
// and is rethrown here, after every piece before it was taken: the outcome is that of making and
// taking the pieces one after the other.
template <class Piece, class Make, class Take>
void MakeInOrder(std::uint64_t chunkCount, unsigned jobs, const Make& make, const Take& take);

// MakeInOrder for pieces of text, written in order.
using MakeChunk =
    std::function<void(std::uint64_t chunk, const numbers::NumberModelScope&, std::string& out)>;
using WriteChunk = std::function<void(std::uint64_t chunk, std::string_view piece)>;
void WriteChunksInOrder(std::uint64_t chunkCount, unsigned jobs, const MakeChunk& make,
                        const WriteChunk& write);

namespace ordered_chunks_detail {

// The pieces MakeInSlots keeps between its makers and its taker for this work.
std::size_t SlotCount(std::uint64_t chunkCount, unsigned jobs);

using MakeInSlot =
    std::function<void(std::uint64_t chunk, const numbers::NumberModelScope&, std::size_t slot)>;
using TakeFromSlot = std::function<void(std::uint64_t chunk, std::size_t slot)>;

// MakeInOrder's threads, order and failures over pieces that the caller holds in SlotCount
// slots: the chunk c is made into and taken from the slot c mod SlotCount, which is made into
// again only once its piece is taken.
void MakeInSlots(std::uint64_t chunkCount, unsigned jobs, const MakeInSlot& make,
                 const TakeFromSlot& take);

} // namespace ordered_chunks_detail

template <class Piece, class Make, class Take>
void MakeInOrder(std::uint64_t chunkCount, unsigned jobs, const Make& make, const Take& take) {
    std::vector<Piece> slots(ordered_chunks_detail::SlotCount(chunkCount, jobs));
    ordered_chunks_detail::MakeInSlots(
        chunkCount, jobs,
        [&](std::uint64_t chunk, const numbers::NumberModelScope& numberModel, std::size_t slot) {
            slots[slot] = Piece{};
            make(chunk, numberModel, slots[slot]);
        },
        [&](std::uint64_t chunk, std::size_t slot) { take(chunk, slots[slot]); });
}

} // namespace passes

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Long work done in numbered pieces on several threads and taken in order, so the result is
// byte for byte the same for any number of threads. Each thread runs the number model in a scope
// of its own: the x87 control word belongs to a thread.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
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

// Pieces made but not yet taken, per thread: enough that no thread waits for the taker while
// another finishes a slow piece, few enough to bound the memory.
inline constexpr unsigned kPiecesAheadPerJob = 4;

// The pieces between the makers and the taker, each in the slot of its number modulo the
// window; a maker may start a piece only once the taker has had the one a window before it.
template <class Piece> class PieceWindow {
  public:
    PieceWindow(std::uint64_t chunkCount, unsigned slots)
        : chunkCount_(chunkCount), slots_(slots) {}

    // The next piece to make, once its slot is free; nothing once the work is done or stopped.
    std::optional<std::uint64_t> takeNext() {
        std::unique_lock lock(mutex_);
        if (stopped_ || next_ >= chunkCount_)
            return std::nullopt;
        const std::uint64_t chunk = next_++;
        slotFreed_.wait(lock, [&] { return stopped_ || chunk < taken_ + slots_.size(); });
        if (stopped_)
            return std::nullopt;
        return chunk;
    }

    void deliver(std::uint64_t chunk, Piece piece, std::exception_ptr failure) {
        {
            const std::lock_guard lock(mutex_);
            Slot& slot = slots_[chunk % slots_.size()];
            slot.piece = std::move(piece);
            slot.failure = failure;
            slot.ready = true;
        }
        pieceReady_.notify_all();
    }

    // Waits for the piece `chunk`, the next to take, and hands it over.
    Piece take(std::uint64_t chunk) {
        std::unique_lock lock(mutex_);
        Slot& slot = slots_[chunk % slots_.size()];
        pieceReady_.wait(lock, [&] { return slot.ready; });
        if (slot.failure)
            std::rethrow_exception(slot.failure);
        slot.ready = false;
        return std::move(slot.piece);
    }

    // The piece `chunk` is taken: its slot may hold the one a window later.
    void taken(std::uint64_t chunk) {
        {
            const std::lock_guard lock(mutex_);
            taken_ = chunk + 1;
        }
        slotFreed_.notify_all();
    }

    void stop() {
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        slotFreed_.notify_all();
    }

  private:
    struct Slot {
        Piece piece{};
        std::exception_ptr failure;
        bool ready = false;
    };
    std::mutex mutex_;
    std::condition_variable slotFreed_;
    std::condition_variable pieceReady_;
    const std::uint64_t chunkCount_;
    std::vector<Slot> slots_;
    std::uint64_t next_ = 0;
    std::uint64_t taken_ = 0;
    bool stopped_ = false;
};

template <class Piece, class Make> void makePieces(PieceWindow<Piece>& window, const Make& make) {
    const numbers::NumberModelScope numberModel;
    while (const std::optional<std::uint64_t> chunk = window.takeNext()) {
        Piece piece{};
        std::exception_ptr failure;
        try {
            make(*chunk, numberModel, piece);
        } catch (...) {
            failure = std::current_exception();
        }
        window.deliver(*chunk, std::move(piece), failure);
    }
}

} // namespace ordered_chunks_detail

template <class Piece, class Make, class Take>
void MakeInOrder(std::uint64_t chunkCount, unsigned jobs, const Make& make, const Take& take) {
    using namespace ordered_chunks_detail;
    const auto threads =
        static_cast<unsigned>(std::min<std::uint64_t>(std::max(1u, jobs), chunkCount));
    if (threads <= 1) {
        const numbers::NumberModelScope numberModel;
        for (std::uint64_t chunk = 0; chunk < chunkCount; ++chunk) {
            Piece piece{};
            make(chunk, numberModel, piece);
            take(chunk, piece);
        }
        return;
    }
    PieceWindow<Piece> window(chunkCount, threads * kPiecesAheadPerJob);
    // Declared before the stop below, so that they are joined after it.
    std::vector<std::jthread> makers;
    makers.reserve(threads);
    // Stops the makers on every way out, a failure included.
    struct StopOnExit {
        PieceWindow<Piece>& window;
        ~StopOnExit() { window.stop(); }
    };
    const StopOnExit stopOnExit{window};
    for (unsigned i = 0; i < threads; ++i)
        makers.emplace_back([&window, &make] { makePieces(window, make); });
    for (std::uint64_t chunk = 0; chunk < chunkCount; ++chunk) {
        Piece piece = window.take(chunk);
        take(chunk, piece);
        window.taken(chunk);
    }
}

} // namespace passes

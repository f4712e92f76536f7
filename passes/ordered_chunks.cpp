// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/ordered_chunks.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace passes {

namespace {

// Pieces made but not yet written, per thread: enough that no thread waits for the writer
// while another finishes a slow piece, few enough to bound the memory.
constexpr unsigned kPiecesAheadPerJob = 4;

// The pieces between the writer and the makers, each in the slot of its number modulo the
// window; a maker may start a piece only once the writer has taken the one a window before it.
class PieceWindow {
  public:
    PieceWindow(std::uint64_t chunkCount, unsigned slots)
        : chunkCount_(chunkCount), slots_(slots) {}

    // The next piece to make, once its slot is free; nothing once the work is done or stopped.
    std::optional<std::uint64_t> takeNext() {
        std::unique_lock lock(mutex_);
        if (stopped_ || next_ >= chunkCount_)
            return std::nullopt;
        const std::uint64_t chunk = next_++;
        slotFreed_.wait(lock, [&] { return stopped_ || chunk < written_ + slots_.size(); });
        if (stopped_)
            return std::nullopt;
        return chunk;
    }

    void deliver(std::uint64_t chunk, std::string piece, std::exception_ptr failure) {
        {
            const std::lock_guard lock(mutex_);
            Slot& slot = slots_[chunk % slots_.size()];
            slot.piece = std::move(piece);
            slot.failure = failure;
            slot.ready = true;
        }
        pieceReady_.notify_all();
    }

    // Waits for the piece `chunk`, the next to write, and hands it over.
    std::string take(std::uint64_t chunk) {
        std::unique_lock lock(mutex_);
        Slot& slot = slots_[chunk % slots_.size()];
        pieceReady_.wait(lock, [&] { return slot.ready; });
        if (slot.failure)
            std::rethrow_exception(slot.failure);
        slot.ready = false;
        return std::move(slot.piece);
    }

    // The piece `chunk` is written: its slot may take the one a window later.
    void written(std::uint64_t chunk) {
        {
            const std::lock_guard lock(mutex_);
            written_ = chunk + 1;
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
        std::string piece;
        std::exception_ptr failure;
        bool ready = false;
    };
    std::mutex mutex_;
    std::condition_variable slotFreed_;
    std::condition_variable pieceReady_;
    const std::uint64_t chunkCount_;
    std::vector<Slot> slots_;
    std::uint64_t next_ = 0;
    std::uint64_t written_ = 0;
    bool stopped_ = false;
};

void makePieces(PieceWindow& window, const MakeChunk& make) {
    const numbers::NumberModelScope numberModel;
    while (const std::optional<std::uint64_t> chunk = window.takeNext()) {
        std::string piece;
        std::exception_ptr failure;
        try {
            make(*chunk, numberModel, piece);
        } catch (...) {
            failure = std::current_exception();
        }
        window.deliver(*chunk, std::move(piece), failure);
    }
}

void writeOnOneThread(std::uint64_t chunkCount, const MakeChunk& make, const WriteChunk& write) {
    const numbers::NumberModelScope numberModel;
    std::string piece;
    for (std::uint64_t chunk = 0; chunk < chunkCount; ++chunk) {
        piece.clear();
        make(chunk, numberModel, piece);
        write(chunk, piece);
    }
}

} // namespace

unsigned ProcessorCount() {
    return std::max(1u, std::thread::hardware_concurrency());
}

void WriteChunksInOrder(std::uint64_t chunkCount, unsigned jobs, const MakeChunk& make,
                        const WriteChunk& write) {
    const auto threads =
        static_cast<unsigned>(std::min<std::uint64_t>(std::max(1u, jobs), chunkCount));
    if (threads <= 1) {
        writeOnOneThread(chunkCount, make, write);
        return;
    }
    PieceWindow window(chunkCount, threads * kPiecesAheadPerJob);
    // Declared before the stop below, so that they are joined after it.
    std::vector<std::jthread> makers;
    makers.reserve(threads);
    // Stops the makers on every way out, a failure included.
    struct StopOnExit {
        PieceWindow& window;
        ~StopOnExit() { window.stop(); }
    };
    const StopOnExit stopOnExit{window};
    for (unsigned i = 0; i < threads; ++i)
        makers.emplace_back([&window, &make] { makePieces(window, make); });
    for (std::uint64_t chunk = 0; chunk < chunkCount; ++chunk) {
        const std::string piece = window.take(chunk);
        write(chunk, piece);
        window.written(chunk);
    }
}

} // namespace passes

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/ordered_chunks.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

namespace passes {

namespace ordered_chunks_detail {

namespace {

// Pieces made but not yet taken, per thread: enough that no thread waits for the taker while
// another finishes a slow piece, few enough to bound the memory.
constexpr unsigned kPiecesAheadPerJob = 4;

unsigned threadsFor(std::uint64_t chunkCount, unsigned jobs) {
    return static_cast<unsigned>(std::min<std::uint64_t>(std::max(1u, jobs), chunkCount));
}

// Which slots hold a piece made and not yet taken, between the makers and the taker; a maker
// may start a piece only once the taker has had the one a window of slots before it.
class SlotWindow {
  public:
    SlotWindow(std::uint64_t chunkCount, std::size_t slots)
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

    // The piece `chunk` is in its slot, or failed; the mutex orders its making before its taking.
    void deliver(std::uint64_t chunk, std::exception_ptr failure) {
        {
            const std::lock_guard lock(mutex_);
            Slot& slot = slots_[chunk % slots_.size()];
            slot.failure = failure;
            slot.ready = true;
        }
        pieceReady_.notify_all();
    }

    // Waits for the piece `chunk`, the next to take; rethrows its failure.
    void waitFor(std::uint64_t chunk) {
        std::unique_lock lock(mutex_);
        Slot& slot = slots_[chunk % slots_.size()];
        pieceReady_.wait(lock, [&] { return slot.ready; });
        if (slot.failure)
            std::rethrow_exception(slot.failure);
        slot.ready = false;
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

void makePieces(SlotWindow& window, std::size_t slots, const MakeInSlot& make) {
    const numbers::NumberModelScope numberModel;
    while (const std::optional<std::uint64_t> chunk = window.takeNext()) {
        std::exception_ptr failure;
        try {
            make(*chunk, numberModel, *chunk % slots);
        } catch (...) {
            failure = std::current_exception();
        }
        window.deliver(*chunk, failure);
    }
}

} // namespace

std::size_t SlotCount(std::uint64_t chunkCount, unsigned jobs) {
    const unsigned threads = threadsFor(chunkCount, jobs);
    return threads <= 1 ? 1 : std::size_t{threads} * kPiecesAheadPerJob;
}

void MakeInSlots(std::uint64_t chunkCount, unsigned jobs, const MakeInSlot& make,
                 const TakeFromSlot& take) {
    const unsigned threads = threadsFor(chunkCount, jobs);
    if (threads <= 1) {
        const numbers::NumberModelScope numberModel;
        for (std::uint64_t chunk = 0; chunk < chunkCount; ++chunk) {
            make(chunk, numberModel, 0);
            take(chunk, 0);
        }
        return;
    }
    const std::size_t slots = SlotCount(chunkCount, jobs);
    SlotWindow window(chunkCount, slots);
    // Declared before the stop below, so that they are joined after it.
    std::vector<std::jthread> makers;
    makers.reserve(threads);
    // Stops the makers on every way out, a failure included.
    struct StopOnExit {
        SlotWindow& window;
        ~StopOnExit() { window.stop(); }
    };
    const StopOnExit stopOnExit{window};
    for (unsigned i = 0; i < threads; ++i)
        makers.emplace_back([&window, slots, &make] { makePieces(window, slots, make); });
    for (std::uint64_t chunk = 0; chunk < chunkCount; ++chunk) {
        window.waitFor(chunk);
        take(chunk, chunk % slots);
        window.taken(chunk);
    }
}

} // namespace ordered_chunks_detail

void WriteChunksInOrder(std::uint64_t chunkCount, unsigned jobs, const MakeChunk& make,
                        const WriteChunk& write) {
    MakeInOrder<std::string>(
        chunkCount, jobs, make,
        [&write](std::uint64_t chunk, const std::string& piece) { write(chunk, piece); });
}

} // namespace passes

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Pieces made on several threads and written in order: the same output for any number of
// threads, failures where one thread would meet them, the number model on every thread.

#include "passes/ordered_chunks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using passes::WriteChunksInOrder;

struct Made : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Each piece names its chunk, and a chunk's piece is longer the later it comes, so that the
// threads finish out of order.
void makeNamed(std::uint64_t chunk, const numbers::NumberModelScope&, std::string& out) {
    for (std::uint64_t i = 0; i <= chunk % 97; ++i)
        out += std::to_string(chunk) + ';';
}

std::string expectedPieces(std::uint64_t count) {
    std::string all;
    for (std::uint64_t chunk = 0; chunk < count; ++chunk) {
        const numbers::NumberModelScope numberModel;
        makeNamed(chunk, numberModel, all);
    }
    return all;
}

const unsigned kJobs[] = {1, 2, 3, 7, 8, 16, 64};

TEST(OrderedChunks, WrittenInOrderForAnyNumberOfThreads) {
    for (const std::uint64_t count : {0ull, 1ull, 5ull, 1000ull}) {
        const std::string expected = expectedPieces(count);
        for (const unsigned jobs : kJobs) {
            SCOPED_TRACE(testing::Message() << count << " pieces on " << jobs << " threads");
            std::string written;
            std::uint64_t nextChunk = 0;
            WriteChunksInOrder(count, jobs, makeNamed,
                               [&](std::uint64_t chunk, std::string_view p) {
                                   EXPECT_EQ(chunk, nextChunk++);
                                   written += p;
                               });
            EXPECT_EQ(written, expected);
        }
    }
}

TEST(OrderedChunks, AFailureEndsTheOutputWhereOneThreadWouldMeetIt) {
    constexpr std::uint64_t kFailing = 437;
    const auto failAt = [](std::uint64_t chunk, const numbers::NumberModelScope& model,
                           std::string& out) {
        if (chunk == kFailing)
            throw Made("chunk " + std::to_string(chunk));
        makeNamed(chunk, model, out);
    };
    for (const unsigned jobs : kJobs) {
        SCOPED_TRACE(testing::Message() << jobs << " threads");
        std::string written;
        try {
            WriteChunksInOrder(1000, jobs, failAt,
                               [&](std::uint64_t, std::string_view p) { written += p; });
            ADD_FAILURE() << "no failure";
        } catch (const Made& failure) {
            EXPECT_STREQ(failure.what(), "chunk 437");
        }
        EXPECT_EQ(written, expectedPieces(kFailing));
    }
}

TEST(OrderedChunks, AFailedWriteStopsTheThreads) {
    for (const unsigned jobs : kJobs) {
        SCOPED_TRACE(testing::Message() << jobs << " threads");
        std::uint64_t made = 0;
        std::uint64_t writes = 0;
        std::mutex counting;
        EXPECT_THROW(
            WriteChunksInOrder(
                1'000'000, jobs,
                [&](std::uint64_t chunk, const numbers::NumberModelScope& model, std::string& out) {
                    const std::lock_guard lock(counting);
                    ++made;
                    makeNamed(chunk, model, out);
                },
                [&](std::uint64_t chunk, std::string_view) {
                    ++writes;
                    if (chunk == 20)
                        throw Made("full");
                }),
            Made);
        EXPECT_EQ(writes, 21u);
        // The threads stop within the few pieces each may make ahead of the writer.
        EXPECT_LT(made, 21u + 8u * jobs);
    }
}

std::uint16_t controlWord() {
    std::uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

void setControlWord(std::uint16_t word) {
    asm volatile("fldcw %0" : : "m"(word));
}

TEST(OrderedChunks, EveryThreadRunsTheNumberModel) {
    // The caller's unit set to 53-bit precision, which the number model must not run in.
    const std::uint16_t saved = controlWord();
    setControlWord(0x027F);
    for (const unsigned jobs : kJobs) {
        SCOPED_TRACE(testing::Message() << jobs << " threads");
        std::vector<std::uint16_t> words(200);
        WriteChunksInOrder(
            words.size(), jobs,
            [&](std::uint64_t chunk, const numbers::NumberModelScope&, std::string&) {
                words[chunk] = controlWord();
            },
            [](std::uint64_t, std::string_view) {});
        // 64-bit precision, round to nearest, every fault masked.
        for (std::size_t chunk = 0; chunk < words.size(); ++chunk)
            ASSERT_EQ(words[chunk], 0x037F) << "chunk " << chunk;
        EXPECT_EQ(controlWord(), 0x027F) << "the caller's word is given back";
    }
    setControlWord(saved);
}

} // namespace

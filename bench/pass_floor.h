// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The memory work that a recompute pass cannot avoid, as plain stores: the floor that each pass
// row is measured against. A picture written whole needs a white fill and a store of each pixel
// that the bands plot; a picture redrawn over the last needs the last one's stroke pixels set
// back to white and the new ones stored. The pixels are those of the benchmark's own pass of all
// seven bands at 60 and 61 degrees, captured once before timing, in the order they are plotted.
#pragma once

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "optics/band_table.h"
#include "optics/ray_path.h"
#include "passes/command_passes.h"
#include "passes/headless_form.h"
#include "raster/colour.h"
#include "raster/picture.h"

namespace bench_floor {

// One pixel store: where in the raster, and the word.
struct Store {
    std::uint32_t offset;
    std::uint32_t word;
};
using Stores = std::vector<Store>;

// Keeps the points of one band that land in the picture, as stores of the band's colour.
class StoreCapture final : public optics::PlotObserver {
  public:
    StoreCapture(Stores& stores, std::int32_t width, std::int32_t height, std::uint32_t word)
        : stores_(stores), width_(width), height_(height), word_(word) {}

    void plotted(optics::Stroke, std::int32_t x, std::int32_t y) override {
        const std::int64_t column = std::int64_t{width_ / 2} + x;
        const std::int64_t row = std::int64_t{height_ / 2} - y;
        if (column >= 0 && column < width_ && row >= 0 && row < height_)
            stores_.push_back({static_cast<std::uint32_t>(row * width_ + column), word_});
    }

  private:
    Stores& stores_;
    std::int32_t width_;
    std::int32_t height_;
    std::uint32_t word_;
};

// The stores of a pass of all seven bands at `angle` on a width × height picture, with the
// start-up radius: band after band in table order, each band's points as it plots them.
inline Stores passStores(std::int32_t width, std::int32_t height, const std::string& angle) {
    passes::HeadlessForm form(width, height);
    form.tickAll();
    form.angle = angle;
    std::array<Stores, optics::kBandCount> perBand;
    std::vector<StoreCapture> captures;
    captures.reserve(optics::kBandCount);
    for (std::size_t band = 0; band < optics::kBandCount; ++band)
        captures.emplace_back(perBand[band], width, height,
                              optics::kBandTable[band].colour.pixel());
    for (std::size_t band = 0; band < optics::kBandCount; ++band)
        form.observers[band] = &captures[band];
    passes::BitBtnStartClick(form);
    Stores all;
    for (const Stores& stores : perBand)
        all.insert(all.end(), stores.begin(), stores.end());
    return all;
}

inline void store(raster::Picture& picture, const Stores& stores) {
    std::uint32_t* const pixels = picture.data();
    for (const Store& s : stores)
        pixels[s.offset] = s.word;
}

inline void setBackToWhite(raster::Picture& picture, const Stores& stores) {
    std::uint32_t* const pixels = picture.data();
    for (const Store& s : stores)
        pixels[s.offset] = raster::kWhite.pixel();
}

// The two pictures that the benchmarks' spin steps go between, and the floor of each step.
class PassFloor {
  public:
    PassFloor(std::int32_t width, std::int32_t height)
        : picture_(width, height), steps_{passStores(width, height, "60"),
                                          passStores(width, height, "61")} {}

    // A fresh picture: the fill and the next angle's stores.
    void writeWhole() {
        next_ ^= 1;
        picture_.fillWhite();
        store(picture_, steps_[next_]);
        done();
    }

    // The last angle's stores taken back and the next one's made.
    void redrawIncrementally() {
        setBackToWhite(picture_, steps_[next_]);
        next_ ^= 1;
        store(picture_, steps_[next_]);
        done();
    }

    std::size_t stores(int angle) const { return steps_[angle].size(); }

  private:
    void done() {
        benchmark::DoNotOptimize(picture_.data());
        benchmark::ClobberMemory();
    }

    raster::Picture picture_;
    std::array<Stores, 2> steps_;
    int next_ = 0;
};

inline void floorWrittenWhole(benchmark::State& state) {
    PassFloor floor(static_cast<std::int32_t>(state.range(0)),
                    static_cast<std::int32_t>(state.range(1)));
    for (auto _ : state)
        floor.writeWhole();
    state.counters["stores60"] = static_cast<double>(floor.stores(0));
    state.counters["stores61"] = static_cast<double>(floor.stores(1));
}

inline void floorIncremental(benchmark::State& state) {
    PassFloor floor(static_cast<std::int32_t>(state.range(0)),
                    static_cast<std::int32_t>(state.range(1)));
    floor.writeWhole();
    for (auto _ : state)
        floor.redrawIncrementally();
}

} // namespace bench_floor

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The baseline of every ratio: one white fill of a raster of the benchmark's size, the least
// that any fresh picture costs.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "raster/picture.h"

inline void whiteFill(benchmark::State& state) {
    raster::Picture picture(static_cast<std::int32_t>(state.range(0)),
                            static_cast<std::int32_t>(state.range(1)));
    for (auto _ : state) {
        picture.fillWhite();
        benchmark::DoNotOptimize(picture.data());
        benchmark::ClobberMemory();
    }
}

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rows of strokes by the checked double-precision kernel beside the x87 formula alone, side
// by side in one run, in runs of 256 columns as a stroke forms them. The counters are the time
// per column and, for the kernel, the share of columns it left to the x87 formula.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "bench/ratio_reporter.h"
#include "numbers/extended.h"
#include "optics/row_kernel.h"

namespace {

struct Line {
    std::int32_t first;
    std::int32_t last;
    double m;
    double q;
};

// 0: the Rosso strokes through the centre at the start-up inputs (560 wide) and its incident and
// exit rays; 1: random lines crossing a drop of radius 150 at any angle, 560 wide; 2: the same
// 3840 wide with a drop of radius 1000.
std::vector<Line> linesOfKind(std::int64_t kind) {
    if (kind == 0)
        return {{-280, 0, -1.7320508075688776, 0},
                {-280, 280, -0.35204681289010015, 103.49640993541235},
                {-280, 280, 1.866293011165743, -206.706853612268},
                {0, 280, 0.3880971328920596, 0},
                {-280, 280, 0.9138356252469354, -175.9780437209393},
                {0, 280, -4.53988031494365, 0}};
    const std::int32_t half = kind == 1 ? 280 : 1920;
    const double radius = kind == 1 ? 150 : 1000;
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> angle(-std::numbers::pi / 2, std::numbers::pi / 2);
    std::uniform_real_distribution<double> offset(-radius, radius);
    std::vector<Line> lines;
    for (int i = 0; i < 64; ++i)
        lines.push_back({-half, half, std::tan(angle(random)), offset(random)});
    return lines;
}

template <optics::RowRun (*Kernel)(std::int32_t, std::int32_t, double, double, std::int64_t*)>
void rows(benchmark::State& state) {
    const std::vector<Line> lines = linesOfKind(state.range(0));
    numbers::NumberModelScope numberModel;
    alignas(32) std::int64_t buffer[256]; // aligned as a stroke's run buffer should be
    std::int64_t columns = 0, byX87 = 0;
    for (auto _ : state)
        for (const Line& line : lines)
            for (std::int32_t first = line.first; first <= line.last; first += 256) {
                const std::int32_t count = std::min(256, line.last - first + 1);
                const optics::RowRun run = Kernel(first, count, line.m, line.q, buffer);
                benchmark::DoNotOptimize(buffer);
                columns += count;
                byX87 += run.formedByX87;
            }
    state.counters["per_column"] = benchmark::Counter(
        static_cast<double>(columns), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["x87_share"] = static_cast<double>(byX87) / static_cast<double>(columns);
}

void rowsX87(benchmark::State& state) {
    rows<optics::roundLineRowsX87>(state);
}
void rowsChecked(benchmark::State& state) {
    rows<optics::roundLineRows>(state);
}

// Interleaved so that both see the same machine.
BENCHMARK(rowsX87)->Arg(0)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(rowsChecked)->Arg(0)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(rowsX87)->Arg(1)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(rowsChecked)->Arg(1)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(rowsX87)->Arg(2)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(rowsChecked)->Arg(2)->Repetitions(5)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(
        "rowsX87",
        {{"rowsChecked", "checked rows / x87 rows (0 start-up strokes, 1 560 wide, 2 3840 wide)"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

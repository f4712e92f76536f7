// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The 18 significant digits of a value by integer arithmetic beside the C library's printf
// ("%.17Le", what the value texts were first built on), side by side in one run. Both work
// through the same batch of values; the counter is the time per value.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <numbers>
#include <random>
#include <vector>

#include "bench/ratio_reporter.h"
#include "numbers/decimal_digits.h"
#include "tests/support/extended_values.h"

namespace {

// 0: exit angles, atan of a double slope, in (0, π/2); 1: spread over [1e-5, 10);
// 2: spread over the whole normal range.
std::vector<long double> valuesOfKind(std::int64_t kind) {
    std::mt19937_64 random(static_cast<std::uint64_t>(kind) + 1);
    std::uniform_real_distribution<double> angle(0.001, std::numbers::pi / 2);
    std::vector<long double> values(1024);
    for (long double& v : values)
        v = kind == 0   ? angle(random)
            : kind == 1 ? testing_support::randomBetween(random, 1e-5L, 10.0L)
                        : testing_support::randomNormal(random);
    return values;
}

void perValue(benchmark::State& state, std::size_t count) {
    state.counters["per_value"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void integerDigits(benchmark::State& state) {
    const std::vector<long double> values = valuesOfKind(state.range(0));
    for (auto _ : state)
        for (const long double v : values)
            benchmark::DoNotOptimize(numbers::eighteenDigits(v));
    perValue(state, values.size());
}

void printfDigits(benchmark::State& state) {
    const std::vector<long double> values = valuesOfKind(state.range(0));
    char text[48];
    for (auto _ : state)
        for (const long double v : values) {
            std::snprintf(text, sizeof text, "%.17Le", v);
            benchmark::DoNotOptimize(text);
        }
    perValue(state, values.size());
}

// Interleaved so that both see the same machine.
BENCHMARK(printfDigits)->Arg(0)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(integerDigits)->Arg(0)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(printfDigits)->Arg(1)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(integerDigits)->Arg(1)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(printfDigits)->Arg(2)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(integerDigits)->Arg(2)->Repetitions(5)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(
        "printfDigits",
        {{"integerDigits", "integer digits / printf (0 exit angles, 1 [1e-5, 10), 2 all)"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The drop's light side by side in one run: the histogram integrated over the heights beside the
// one counted from 10^6 rays per band, and the counted one per ray beside a plain
// double-precision loop of the same closed form (two transcendentals a ray: the two arcsines),
// which bounds what a ray can cost.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/ratio_reporter.h"
#include "passes/bundle_passes.h"

namespace {

constexpr std::uint64_t kRays = 1'000'000;
constexpr long double kBinWidth = 0.1L;

passes::ExitHistogramSettings sevenBands(bool integrated) {
    passes::ExitHistogramSettings settings;
    settings.columns = passes::BandColumns({true, true, true, true, true, true, true});
    settings.rayCount = kRays;
    settings.integrated = integrated;
    settings.binWidth = kBinWidth;
    settings.jobs = 1;
    return settings;
}

void writeTable(benchmark::State& state, const passes::ExitHistogramSettings& settings) {
    for (auto _ : state) {
        std::size_t bytes = 0;
        passes::WriteExitHistogram(settings,
                                   [&](std::string_view table) { bytes += table.size(); });
        benchmark::DoNotOptimize(bytes);
    }
}

void histogramCounted(benchmark::State& state) {
    writeTable(state, sevenBands(false));
}
void histogramIntegrated(benchmark::State& state) {
    writeTable(state, sevenBands(true));
}

// One band's 10^6 rays counted into 0.1-degree bins, the table written, on one thread.
void countedOneBand(benchmark::State& state) {
    passes::ExitHistogramSettings settings = sevenBands(false);
    settings.columns.resize(1);
    writeTable(state, settings);
}

// The same rays by the closed form in double: the angle turned through, its bin, and the
// unpolarised Fresnel weight of one reflection added in.
void closedFormOneBand(benchmark::State& state) {
    const double n = static_cast<double>(optics::kBandTable[0].relativeIndex());
    constexpr double kPi = std::numbers::pi;
    const auto bins = static_cast<std::size_t>(std::ceil(180 / static_cast<double>(kBinWidth)));
    for (auto _ : state) {
        std::vector<double> light(bins, 0);
        for (std::uint64_t ray = 0; ray < kRays; ++ray) {
            const double b = (2.0 * static_cast<double>(ray) + 1) / (2.0 * kRays);
            const double a = std::asin(b), beta = std::asin(b / n);
            const double turned = 2 * (a - beta) + (kPi - 2 * beta);
            const double degrees = std::fabs(std::remainder(turned - kPi, 2 * kPi)) * (180 / kPi);
            const double cosA = std::sqrt(1 - b * b), cosB = std::sqrt(1 - b * b / (n * n));
            const double rs = std::pow((cosA - n * cosB) / (cosA + n * cosB), 2);
            const double rp = std::pow((n * cosA - cosB) / (n * cosA + cosB), 2);
            const double weight = ((1 - rs) * (1 - rs) * rs + (1 - rp) * (1 - rp) * rp) / 2;
            light[std::min(bins - 1, static_cast<std::size_t>(degrees / kBinWidth))] += weight;
        }
        benchmark::DoNotOptimize(light.data());
    }
}

} // namespace

int main(int argc, char** argv) {
    using Row = void (*)(benchmark::State&);
    const std::pair<const char*, Row> rows[] = {{"histogramIntegrated", histogramIntegrated},
                                                {"histogramCounted", histogramCounted},
                                                {"closedFormOneBand", closedFormOneBand},
                                                {"countedOneBand", countedOneBand}};
    for (const auto& [name, row] : rows)
        benchmark::RegisterBenchmark(name, row)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(5);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(
        "histogramIntegrated",
        {{"histogramCounted",
          "10^6-ray histogram counted / integrated, seven bands, 0.1-degree bins (target 50 "
          "or more)"},
         {"countedOneBand",
          "counted histogram per ray / a plain double loop of the closed form (target 5 or "
          "less)",
          {"closedFormOneBand"}}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

// The recompute pass beside the one white fill that any fresh picture needs, side by side in
// one run, so the ratio holds on a busy machine where the absolute times do not.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "bench/white_fill.h"
#include "passes/command_passes.h"
#include "passes/headless_form.h"

namespace {

// The start-up texts with all seven bands ticked.
passes::HeadlessForm allBandsForm(benchmark::State& state) {
    passes::HeadlessForm form(static_cast<std::int32_t>(state.range(0)),
                              static_cast<std::int32_t>(state.range(1)));
    form.tickAll();
    return form;
}

void recomputeAllBands(benchmark::State& state) {
    passes::HeadlessForm form = allBandsForm(state);
    for (auto _ : state) {
        passes::BitBtnStartClick(form);
        benchmark::DoNotOptimize(form.image().picture()->data());
        benchmark::ClobberMemory();
    }
}

// Fill and pass alternately, each timed on its own, so that the two see the same moments of a
// busy machine; the counters give the median of each and their ratio.
void recomputeOverFill(benchmark::State& state) {
    const auto width = static_cast<std::int32_t>(state.range(0));
    const auto height = static_cast<std::int32_t>(state.range(1));
    passes::HeadlessForm form = allBandsForm(state);
    raster::Picture picture(width, height);
    std::vector<double> fills, passes;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto start = Clock::now();
        picture.fillWhite();
        benchmark::DoNotOptimize(picture.data());
        benchmark::ClobberMemory();
        const auto filled = Clock::now();
        passes::BitBtnStartClick(form);
        benchmark::DoNotOptimize(form.image().picture()->data());
        benchmark::ClobberMemory();
        const auto passed = Clock::now();
        fills.push_back(std::chrono::duration<double, std::micro>(filled - start).count());
        passes.push_back(std::chrono::duration<double, std::micro>(passed - filled).count());
    }
    const auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    const double fill = median(fills), pass = median(passes);
    state.counters["fill_us"] = fill;
    state.counters["pass_us"] = pass;
    state.counters["pass_over_fill"] = pass / fill;
}

BENCHMARK(recomputeOverFill)->Args({560, 536})->Unit(benchmark::kMicrosecond);
BENCHMARK(recomputeOverFill)->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

// Interleaved so that both see the same machine.
BENCHMARK(whiteFill)->Args({560, 536})->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(recomputeAllBands)->Args({560, 536})->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(whiteFill)->Args({3840, 2160})->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(recomputeAllBands)->Args({3840, 2160})->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("recomputeAllBands", "whiteFill", "recompute(all bands) / white fill");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

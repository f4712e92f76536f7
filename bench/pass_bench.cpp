// The recompute pass beside the one white fill that any fresh picture needs, side by side in
// one run, so the ratio holds on a busy machine where the absolute times do not. Two modes:
// every picture written whole, and redrawn incrementally over the one before (same size), as
// the window does. The angle steps between 60 and 61 degrees from pass to pass, as a held spin
// arrow makes it, so that every incremental pass has the last one's strokes to take back.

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

// The start-up texts with all seven bands ticked, the picture drawn once already.
passes::HeadlessForm allBandsForm(benchmark::State& state, bool incremental) {
    passes::HeadlessForm form(static_cast<std::int32_t>(state.range(0)),
                              static_cast<std::int32_t>(state.range(1)));
    form.tickAll();
    form.scene.redrawIncrementally(incremental);
    passes::BitBtnStartClick(form);
    return form;
}

// One spin step's pass: the angle one degree up or down from the last.
void stepPass(passes::HeadlessForm& form) {
    form.angle = form.angle == "60" ? "61" : "60";
    passes::BitBtnStartClick(form);
    benchmark::DoNotOptimize(form.image().picture()->data());
    benchmark::ClobberMemory();
}

void passWrittenWhole(benchmark::State& state) {
    passes::HeadlessForm form = allBandsForm(state, false);
    for (auto _ : state)
        stepPass(form);
}

void passRedrawnIncrementally(benchmark::State& state) {
    passes::HeadlessForm form = allBandsForm(state, true);
    for (auto _ : state)
        stepPass(form);
}

// Fill and pass alternately, each timed on its own, so that the two see the same moments of a
// busy machine; the counters give the median of each and their ratio.
void passBesideFill(benchmark::State& state, bool incremental) {
    const auto width = static_cast<std::int32_t>(state.range(0));
    const auto height = static_cast<std::int32_t>(state.range(1));
    passes::HeadlessForm form = allBandsForm(state, incremental);
    raster::Picture picture(width, height);
    std::vector<double> fills, passes;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto start = Clock::now();
        picture.fillWhite();
        benchmark::DoNotOptimize(picture.data());
        benchmark::ClobberMemory();
        const auto filled = Clock::now();
        stepPass(form);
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

void writtenWholeBesideFill(benchmark::State& state) {
    passBesideFill(state, false);
}
void redrawnIncrementallyBesideFill(benchmark::State& state) {
    passBesideFill(state, true);
}

BENCHMARK(writtenWholeBesideFill)->Args({560, 536})->Unit(benchmark::kMicrosecond);
BENCHMARK(redrawnIncrementallyBesideFill)->Args({560, 536})->Unit(benchmark::kMicrosecond);
BENCHMARK(writtenWholeBesideFill)->Args({3840, 2160})->Unit(benchmark::kMicrosecond);
BENCHMARK(redrawnIncrementallyBesideFill)->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

// Interleaved so that all three see the same machine.
BENCHMARK(whiteFill)->Args({560, 536})->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(passWrittenWhole)->Args({560, 536})->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(passRedrawnIncrementally)
    ->Args({560, 536})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5);
BENCHMARK(whiteFill)->Args({3840, 2160})->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(passWrittenWhole)->Args({3840, 2160})->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(passRedrawnIncrementally)
    ->Args({3840, 2160})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(
        "whiteFill",
        {{"passWrittenWhole", "pass written whole (all bands) / white fill"},
         {"passRedrawnIncrementally", "pass redrawn incrementally (all bands) / white fill"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

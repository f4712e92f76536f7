// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The recompute pass beside the one white fill that any fresh picture needs, and the sweep of
// exit angles beside the passes, side by side in one run, so the ratios hold on a busy machine
// where the absolute times do not. The pass in two modes:
// every picture written whole, and redrawn incrementally over the one before (same size), as
// the window does. The angle steps between 60 and 61 degrees from pass to pass, as a held spin
// arrow makes it, so that every incremental pass has the last one's strokes to take back.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bench/ratio_reporter.h"
#include "bench/white_fill.h"
#include "numbers/decimal_steps.h"
#include "numbers/text_conversion.h"
#include "optics/exit_angle.h"
#include "passes/command_passes.h"
#include "passes/deviation_curve.h"
#include "passes/exit_angle_table.h"
#include "passes/headless_form.h"

namespace {

double median(std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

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

// The sweep of 0 to 90 degrees by 0.001 for all seven bands, 630 007 exit angles with their
// value texts, beside 2000 recompute passes of all seven bands, alternately, one thread.
// The value texts alone, of the same exit angles, show their share.
void sweepOverPasses(benchmark::State& state) {
    constexpr int kPasses = 2000;
    passes::HeadlessForm form = allBandsForm(state, false);
    const numbers::DecimalSteps angles("0", "90", "0.001", '.');
    passes::ExitAngleTableSettings settings;
    settings.ticked.fill(true);
    std::vector<numbers::Extended> exitAngles;
    {
        numbers::NumberModelScope numberModel;
        for (std::uint64_t row = 1; row < angles.count(); ++row) {
            optics::UndrawnTrace trace(
                numberModel, numbers::RealFromText(numberModel, angles.text(row), '.'), 150, 560);
            for (const optics::Band& band : optics::kBandTable)
                exitAngles.push_back(trace.exitAngle(numbers::Extended(band.relativeIndex())));
        }
    }
    std::vector<double> sweeps, texts, passes;
    using Clock = std::chrono::steady_clock;
    const auto milliseconds = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    for (auto _ : state) {
        const auto start = Clock::now();
        std::size_t bytes = 0;
        passes::WriteExitAngleTable(angles, settings, [&](std::string_view piece) {
            bytes += piece.size();
            benchmark::DoNotOptimize(piece.data());
        });
        benchmark::DoNotOptimize(bytes);
        const auto swept = Clock::now();
        for (const numbers::Extended exitAngle : exitAngles) {
            std::string text = numbers::RealToText(exitAngle, '.');
            benchmark::DoNotOptimize(text.data());
        }
        const auto written = Clock::now();
        for (int pass = 0; pass < kPasses; ++pass) {
            passes::BitBtnStartClick(form);
            benchmark::DoNotOptimize(form.image().picture()->data());
            benchmark::ClobberMemory();
        }
        const auto passed = Clock::now();
        sweeps.push_back(milliseconds(swept - start));
        texts.push_back(milliseconds(written - swept));
        passes.push_back(milliseconds(passed - written));
    }
    const double sweep = median(sweeps), text = median(texts), pass = median(passes);
    state.counters["sweep_ms"] = sweep;
    state.counters["texts_ms"] = text;
    state.counters["passes2000_ms"] = pass;
    state.counters["sweep_over_passes"] = sweep / pass;
    state.counters["texts_over_passes"] = text / pass;
}

BENCHMARK(writtenWholeBesideFill)->Args({560, 536})->Unit(benchmark::kMicrosecond);
BENCHMARK(redrawnIncrementallyBesideFill)->Args({560, 536})->Unit(benchmark::kMicrosecond);
BENCHMARK(writtenWholeBesideFill)->Args({3840, 2160})->Unit(benchmark::kMicrosecond);
BENCHMARK(redrawnIncrementallyBesideFill)->Args({3840, 2160})->Unit(benchmark::kMicrosecond);
BENCHMARK(sweepOverPasses)->Args({560, 536})->Unit(benchmark::kMillisecond)->Iterations(5);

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

namespace {

// The curves the deviation-curve window computes when it opens with all seven bands and both
// bows shown, beside 200 seven-band passes written whole, alternated in each iteration so that
// both see the same machine. The rainbow rays are timed apart: the primary's are found once
// while the program starts, the secondary's when first shown.
void curvesOverTwoHundredPasses(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    passes::HeadlessForm form = allBandsForm(state, false);
    const numbers::NumberModelScope numberModel;
    const passes::CurveDrop drop{};
    const std::size_t bands[] = {0, 1, 2, 3, 4, 5, 6};
    Clock::duration curves{}, rainbowRays{}, passesTime{};
    for (auto _ : state) {
        auto start = Clock::now();
        for (const passes::Bow bow : {passes::Bow::Primary, passes::Bow::Secondary})
            benchmark::DoNotOptimize(
                passes::ComputeBandCurves(numberModel, bands, bow, passes::CurveAngles(), drop));
        curves += Clock::now() - start;
        start = Clock::now();
        for (const passes::Bow bow : {passes::Bow::Primary, passes::Bow::Secondary})
            for (std::size_t band = 0; band < optics::kBandCount; ++band)
                benchmark::DoNotOptimize(passes::ComputeRainbowRay(numberModel, band, bow));
        rainbowRays += Clock::now() - start;
        start = Clock::now();
        for (int pass = 0; pass < 200; ++pass)
            stepPass(form);
        passesTime += Clock::now() - start;
    }
    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    state.counters["curves_over_200_passes"] = seconds(curves) / seconds(passesTime);
    state.counters["rainbow_rays_over_200_passes"] = seconds(rainbowRays) / seconds(passesTime);
}

BENCHMARK(curvesOverTwoHundredPasses)
    ->Args({560, 536})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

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

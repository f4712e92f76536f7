// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The recompute pass beside its floor, the memory work it cannot avoid (bench/pass_floor.h), and
// beside the one white fill that any fresh picture needs; and the sweep of exit angles beside the
// passes; side by side in one run, so the ratios hold on a busy machine where the absolute times
// do not. The pass in two modes: every picture written whole, and redrawn incrementally over the
// one before (same size), as the window does. The angle steps between 60 and 61 degrees from
// pass to pass, as a held spin arrow makes it, so that every incremental pass has the last one's
// strokes to take back. And the curves the deviation-curve window computes for seven bands and
// both bows, over 200 seven-band passes.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/pass_floor.h"
#include "bench/ratio_reporter.h"
#include "bench/white_fill.h"
#include "numbers/decimal_steps.h"
#include "numbers/text_conversion.h"
#include "optics/exit_angle.h"
#include "optics/ray_path.h"
#include "passes/bundle_passes.h"
#include "passes/command_passes.h"
#include "passes/deviation_curve.h"
#include "passes/exit_angle_table.h"
#include "passes/headless_form.h"
#include "platform/processor.h"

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

// Takes every point and keeps none.
class DiscardingSink final : public raster::PlotSink {
  public:
    explicit DiscardingSink(raster::PictureSize size) : size_(size) {}
    raster::PictureSize pictureSize() const override { return size_; }
    bool wantsEveryPoint() const override { return false; }
    void beginStroke(int, raster::Colour) override {}
    void plotPoints(std::span<const raster::PlotPoint>) override {}
    void plotColumns(std::int32_t, std::span<const std::int32_t>) override {}
    void plotRow(std::int32_t, std::int32_t, std::int32_t) override {}

  private:
    raster::PictureSize size_;
};

// The seven bands traced as the pass traces them, at the same angles, into a sink that keeps
// nothing: the optics' share of a pass (the x87 steps and the strokes' rows), without the
// picture's.
void bandsTracedUndrawn(benchmark::State& state) {
    DiscardingSink sink(
        {static_cast<std::int32_t>(state.range(0)), static_cast<std::int32_t>(state.range(1))});
    const char* const angles[] = {"60", "61"};
    int next = 0;
    for (auto _ : state) {
        numbers::NumberModelScope numberModel;
        const numbers::Extended angle = numbers::RealFromText(numberModel, angles[next], '.');
        next ^= 1;
        for (const optics::Band& band : optics::kBandTable)
            benchmark::DoNotOptimize(optics::TraceBand(numberModel, angle, 150,
                                                       numbers::Extended(band.relativeIndex()),
                                                       band.colour, sink));
    }
}

// Fill, floor and pass in turn, each timed on its own, so that the three see the same moments of
// a busy machine; the counters give the median of each and the pass's ratios to the other two.
void passBesideFloor(benchmark::State& state, bool incremental) {
    const auto width = static_cast<std::int32_t>(state.range(0));
    const auto height = static_cast<std::int32_t>(state.range(1));
    passes::HeadlessForm form = allBandsForm(state, incremental);
    raster::Picture picture(width, height);
    bench_floor::PassFloor floor(width, height);
    floor.writeWhole();
    std::vector<double> fills, floors, passes;
    using Clock = std::chrono::steady_clock;
    const auto micros = [](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count();
    };
    for (auto _ : state) {
        const auto start = Clock::now();
        picture.fillWhite();
        benchmark::DoNotOptimize(picture.data());
        benchmark::ClobberMemory();
        const auto filled = Clock::now();
        if (incremental)
            floor.redrawIncrementally();
        else
            floor.writeWhole();
        const auto floored = Clock::now();
        stepPass(form);
        const auto passed = Clock::now();
        fills.push_back(micros(filled - start));
        floors.push_back(micros(floored - filled));
        passes.push_back(micros(passed - floored));
    }
    const double fill = median(fills), least = median(floors), pass = median(passes);
    state.counters["fill_us"] = fill;
    state.counters["floor_us"] = least;
    state.counters["pass_us"] = pass;
    state.counters["pass_over_fill"] = pass / fill;
    state.counters["pass_over_floor"] = pass / least;
}

void writtenWholeBesideFloor(benchmark::State& state) {
    passBesideFloor(state, false);
}
void redrawnIncrementallyBesideFloor(benchmark::State& state) {
    passBesideFloor(state, true);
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

// The sweep of 0 to 90 degrees by 0.001 for all seven bands, 630 007 cells: on one thread beside
// its floor, and on several threads beside one.
const numbers::DecimalSteps& sweepAngles() {
    static const numbers::DecimalSteps angles("0", "90", "0.001", '.');
    return angles;
}

// The operands of the four x87 transcendentals that each cell of the sweep cannot do without:
// the arctangent of the refraction's arcsine, the tangents of the refracted and the reflected
// ray, and the arctangent of the exit angle. Formed as the path forms them; the last from the
// exit angle's own tangent, which differs from the stored slope by no more than its rounding.
struct CellOperands {
    long double sine, cosine; // of the angle of refraction
    long double refracted, reflected;
    long double backSlope;
};

const std::vector<CellOperands>& sweepOperands() {
    static const std::vector<CellOperands> operands = [] {
        using numbers::Extended;
        std::vector<CellOperands> cells;
        const numbers::NumberModelScope numberModel;
        for (std::uint64_t row = 0; row < sweepAngles().count(); ++row) {
            const Extended alpha = numbers::RealFromText(numberModel, sweepAngles().text(row), '.');
            const double a = numbers::store(numbers::rad(alpha));
            const Extended piTilde = numbers::rad(Extended(180));
            for (const optics::Band& band : optics::kBandTable) {
                const Extended v = numbers::x87Sin(Extended(a)) / Extended(band.relativeIndex());
                const Extended c = numbers::checkedSqrt(Extended(1) - v * v);
                const double beta = numbers::store(numbers::x87Atan2(v, c));
                long double back = 0;
                try {
                    back = numbers::x87Tan(optics::ExitAngle(numberModel, alpha, 150,
                                                             Extended(band.relativeIndex())))
                               .value();
                } catch (const std::runtime_error&) {
                    // The cells that fail (α = 0) still take the time of an arctangent.
                }
                cells.push_back({v.value(), c.value(), (piTilde - a + beta).value(),
                                 (Extended(3) * beta - a).value(), back});
            }
        }
        return cells;
    }();
    return operands;
}

void sweepFloor(benchmark::State& state) {
    const std::vector<CellOperands>& cells = sweepOperands();
    const numbers::NumberModelScope numberModel;
    for (auto _ : state) {
        numbers::Extended sum(0.0L);
        for (const CellOperands& cell : cells)
            sum = sum + numbers::x87Atan2(cell.sine, cell.cosine) +
                  numbers::x87Tan(cell.refracted) + numbers::x87Tan(cell.reflected) +
                  numbers::x87Atan2(cell.backSlope, numbers::Extended(1));
        benchmark::DoNotOptimize(sum);
    }
}

// The whole sweep, texts and CSV included, on `jobs` threads.
void sweepOn(benchmark::State& state, unsigned jobs) {
    passes::ExitAngleTableSettings settings;
    settings.ticked.fill(true);
    settings.jobs = jobs;
    for (auto _ : state) {
        std::size_t bytes = 0;
        passes::WriteExitAngleTable(sweepAngles(), settings, [&](std::string_view piece) {
            bytes += piece.size();
            benchmark::DoNotOptimize(piece.data());
        });
        benchmark::DoNotOptimize(bytes);
    }
}

void sweepOneThread(benchmark::State& state) {
    sweepOn(state, 1);
}
void sweepOnCores(benchmark::State& state) {
    sweepOn(state, static_cast<unsigned>(state.range(0)));
}

// The histogram of a bundle of 10^6 rays for each of the seven bands, one reflection, bins of a
// degree, on `jobs` threads.
void histogramOn(benchmark::State& state, unsigned jobs) {
    passes::ExitHistogramSettings settings;
    settings.columns = passes::BandColumns({true, true, true, true, true, true, true});
    settings.rayCount = 1'000'000;
    settings.jobs = jobs;
    for (auto _ : state) {
        std::size_t bytes = 0;
        passes::WriteExitHistogram(settings,
                                   [&](std::string_view table) { bytes += table.size(); });
        benchmark::DoNotOptimize(bytes);
    }
}

void histogramOneThread(benchmark::State& state) {
    histogramOn(state, 1);
}
void histogramOnCores(benchmark::State& state) {
    histogramOn(state, static_cast<unsigned>(state.range(0)));
}

// The threads the speed-ups are measured on: every core, up to 8.
int speedUpThreads() {
    return static_cast<int>(std::min(8u, platform::processorCount()));
}

void registerSweepRows() {
    using Row = void (*)(benchmark::State&);
    const std::pair<const char*, Row> rows[] = {
        {"sweepFloor", sweepFloor},
        {"sweepOneThread", sweepOneThread},
        {"sweepOnCores", sweepOnCores},
        {"histogramOneThread", histogramOneThread},
        {"histogramOnCores", histogramOnCores},
    };
    for (const auto& [name, row] : rows)
        benchmark::RegisterBenchmark(name, row)
            ->Args({speedUpThreads()})
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(5);
}

BENCHMARK(writtenWholeBesideFloor)->Args({560, 536})->Unit(benchmark::kMicrosecond);
BENCHMARK(redrawnIncrementallyBesideFloor)->Args({560, 536})->Unit(benchmark::kMicrosecond);
BENCHMARK(writtenWholeBesideFloor)->Args({3840, 2160})->Unit(benchmark::kMicrosecond);
BENCHMARK(redrawnIncrementallyBesideFloor)->Args({3840, 2160})->Unit(benchmark::kMicrosecond);
BENCHMARK(sweepOverPasses)->Args({560, 536})->Unit(benchmark::kMillisecond)->Iterations(5);

// Each pass row beside its floor and the fill, interleaved so that all of them see the same
// machine.
void registerPassRows() {
    using Row = void (*)(benchmark::State&);
    const std::pair<const char*, Row> rows[] = {
        {"whiteFill", whiteFill},
        {"floorWrittenWhole", bench_floor::floorWrittenWhole},
        {"passWrittenWhole", passWrittenWhole},
        {"floorIncremental", bench_floor::floorIncremental},
        {"passRedrawnIncrementally", passRedrawnIncrementally},
        {"bandsTracedUndrawn", bandsTracedUndrawn},
    };
    for (const auto& [width, height] : {std::pair{560, 536}, std::pair{3840, 2160}})
        for (const auto& [name, row] : rows)
            benchmark::RegisterBenchmark(name, row)
                ->Args({width, height})
                ->Unit(benchmark::kMicrosecond)
                ->Repetitions(5);
}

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
    registerPassRows();
    registerSweepRows();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(
        "whiteFill",
        {{"passWrittenWhole", "pass written whole (all bands) / white fill"},
         {"passRedrawnIncrementally", "pass redrawn incrementally (all bands) / white fill"},
         {"passWrittenWhole", "pass written whole (all bands) / its floor", {"floorWrittenWhole"}},
         {"passRedrawnIncrementally",
          "pass redrawn incrementally (all bands) / its floor",
          {"floorIncremental"}},
         {"sweepOneThread",
          "sweep on one thread, texts and CSV included / its four transcendentals a cell "
          "(target 1.3 or less)",
          {"sweepFloor"}},
         {"sweepOneThread",
          "sweep's speed-up on N threads (target 0.7 N or more)",
          {"sweepOnCores"}},
         {"histogramOneThread",
          "10^6-ray histogram's speed-up on N threads (target 0.7 N or more)",
          {"histogramOnCores"}},
         {"bandsTracedUndrawn", "bands traced undrawn / pass written whole", {"passWrittenWhole"}},
         {"bandsTracedUndrawn",
          "bands traced undrawn / pass redrawn incrementally",
          {"passRedrawnIncrementally"}}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

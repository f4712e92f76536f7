// The recompute pass beside the one white fill that any fresh picture needs, side by side in
// one run, so the ratio holds on a busy machine where the absolute times do not.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>

#include "app/command_passes.h"
#include "optics/band_table.h"

namespace {

class BenchForm : public app::FormOperations {
public:
    BenchForm(std::int32_t width, std::int32_t height) { scene_.setControlSize(width, height); }
    std::string radiusText() const override { return "150"; }
    std::string angleText() const override { return "60"; }
    bool isTicked(std::size_t) const override { return true; }
    void setCaptionLabelVisible(std::size_t, bool) override {}
    void setValueLabel(std::size_t, const std::string& text) override { last_ = text; }
    void setStartEnabled(bool) override {}
    raster::Scene& image() override { return scene_; }
    char decimalSeparator() const override { return '.'; }

private:
    raster::Scene scene_;
    std::string last_;
};

void recomputeAllBands(benchmark::State& state) {
    BenchForm form(static_cast<std::int32_t>(state.range(0)), static_cast<std::int32_t>(state.range(1)));
    for (auto _ : state) {
        app::BitBtnStartClick(form);
        benchmark::DoNotOptimize(form.image().picture()->data());
        benchmark::ClobberMemory();
    }
}

void whiteFill(benchmark::State& state) {
    raster::Picture picture(static_cast<std::int32_t>(state.range(0)), static_cast<std::int32_t>(state.range(1)));
    for (auto _ : state) {
        picture.fillWhite();
        benchmark::DoNotOptimize(picture.data());
        benchmark::ClobberMemory();
    }
}

// Interleaved so that both see the same machine.
BENCHMARK(whiteFill)->Args({560, 536})->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(recomputeAllBands)->Args({560, 536})->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(whiteFill)->Args({3840, 2160})->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(recomputeAllBands)->Args({3840, 2160})->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Keeps the median of each benchmark and prints pass / fill per size at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[run.run_name.function_name][run.run_name.args] = run.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [args, fill] : medians_["whiteFill"]) {
            const double pass = medians_["recomputeAllBands"][args];
            std::printf("ratio recompute(all bands) / white fill at %s: %.2f\n", args.c_str(),
                        pass / fill);
        }
    }

private:
    std::map<std::string, std::map<std::string, double>> medians_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

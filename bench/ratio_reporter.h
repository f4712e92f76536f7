// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// A console reporter that keeps the median of each benchmark and, at the end, prints each
// measured benchmark over its baseline for every argument set they share: the reporter's
// baseline, or the sum of the measured benchmark's own ones. Medians of runs
// interleaved in one process: the ratio holds on a busy machine where absolute times do not.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // The function names of the baseline and of each measured benchmark, with its label and,
    // where it has them, the baselines whose sum it is measured against.
    struct Measured {
        std::string name;
        std::string label;
        std::vector<std::string> baselines = {};
    };
    RatioReporter(std::string baseline, std::vector<Measured> measured)
        : baseline_(std::move(baseline)), measured_(std::move(measured)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[run.run_name.function_name][run.run_name.args] = run.GetAdjustedRealTime();
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const Measured& m : measured_)
            for (const auto& [args, measured] : medians_[m.name]) {
                const std::vector<std::string> baselines =
                    m.baselines.empty() ? std::vector<std::string>{baseline_} : m.baselines;
                double baseline = 0;
                bool complete = true;
                for (const std::string& name : baselines) {
                    const auto found = medians_[name].find(args);
                    complete = complete && found != medians_[name].end();
                    baseline += complete ? found->second : 0;
                }
                if (complete)
                    std::printf("ratio %s at %s: %.2f\n", m.label.c_str(), args.c_str(),
                                measured / baseline);
            }
    }

  private:
    std::string baseline_;
    std::vector<Measured> measured_;
    std::map<std::string, std::map<std::string, double>> medians_;
};

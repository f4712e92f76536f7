// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// iridella-render: the recompute pass without the window, for figures, numbers and checks.
//
// It stands in for the window: the texts, ticks and picture size come from the command line,
// the value labels go to standard output, a failure's message to standard error.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "iridella_version.h"
#include "tools/render/modes.h"
#include "tools/render/options.h"
#include "tools/render/output.h"
#include "tools/render/usage.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const render::CommandLine line = render::parseCommandLine(arguments);
    render::StandardOutput out;
    if (!line.usageError.empty()) {
        std::fprintf(stderr,
                     "iridella-render: %s\nTry 'iridella-render --help' for more information.\n",
                     line.usageError.c_str());
        return 2;
    }
    switch (line.action) {
    case render::CommandLine::Action::Help:
        out.write(render::usageText());
        return out.statusWhenWritten(0);
    case render::CommandLine::Action::Version:
        out.write(std::string("iridella-render ") + iridella::kVersion + "\n" +
                  iridella::kVersionNotice);
        return out.statusWhenWritten(0);
    case render::CommandLine::Action::Run:
        break;
    }
    switch (line.options.mode) {
    case render::Mode::Pass:
        break;
    case render::Mode::Sweep:
        return render::runSweep(line.options, out);
    case render::Mode::Rainbow:
        return render::runRainbow(line.options, out);
    case render::Mode::Bundle:
        return render::runBundle(line.options, out);
    case render::Mode::Histogram:
        return render::runHistogram(line.options, out);
    case render::Mode::Scatter:
        return render::runScatter(line.options, out);
    case render::Mode::MieEfficiencies:
        return render::runMieEfficiencies(line.options, out);
    case render::Mode::LeeDiagram:
        return render::runLeeDiagram(line.options, out);
    }
    return render::runPass(line.options, out);
}

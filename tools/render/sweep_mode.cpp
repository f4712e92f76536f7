// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The table of exit angles over the sweep's angles of incidence, as CSV on standard output.

#include <algorithm>
#include <cstdio>
#include <unistd.h>

#include "passes/exit_angle_table.h"
#include "tools/render/modes.h"
#include "tools/render/progress_line.h"

namespace render {

int runSweep(const Options& options, StandardOutput& out) {
    passes::ExitAngleTableSettings settings;
    settings.radius = options.radius;
    settings.ticked = options.ticked;
    settings.separator = options.separator;
    settings.degrees = options.degrees;
    settings.columns = options.columns;
    settings.order = options.orders.front();
    settings.jobs = options.jobs;
    const numbers::DecimalSteps& angles = *options.sweep;
    // A cell of a higher order costs about as many as its reflections; the threads share them.
    const std::size_t cells =
        options.tracedColumns().size() * static_cast<std::size_t>(settings.order);
    ProgressLine progress(sweepShowsProgress(angles.count() / options.jobs, cells,
                                             isatty(STDERR_FILENO) == 1,
                                             isatty(fileno(out.stream())) == 1),
                          angles.count());
    return writeTable(out, progress, [&](const auto& write, const auto& rowsWritten) {
        passes::WriteExitAngleTable(angles, settings, write, rowsWritten);
    });
}

int writeTable(StandardOutput& out, ProgressLine& progress, const TableWriter& makeTable) {
    // Thrown to stop the table once standard output has failed.
    struct OutputFailed {};
    try {
        makeTable(
            [&out](std::string_view piece) {
                if (!out.write(piece))
                    throw OutputFailed{};
            },
            [&progress](std::uint64_t rows) { progress.update(rows); });
    } catch (const OutputFailed&) {
        // The status tells.
    } catch (const std::exception& failure) {
        progress.finish();
        reportFailure(failure, out);
        return out.statusWhenWritten(1);
    }
    progress.finish();
    return out.statusWhenWritten(0);
}

} // namespace render

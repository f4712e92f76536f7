// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// A drop's light around the bows by Lorenz–Mie and by Airy, as CSV on standard output, and a
// sphere's efficiencies on one line.

#include <charconv>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "passes/scatter_table.h"
#include "tools/render/modes.h"
#include "tools/render/progress_line.h"

namespace render {

namespace {

// Whether the table shows its progress: when it will take more than about a second, at some
// kSeriesTermsPerSecond terms of an angle's series on each thread, and standard error is a
// terminal where the rows go elsewhere.
bool scatterShowsProgress(const Options& options, bool errorIsTerminal, bool outputIsTerminal) {
    const double terms = passes::ScatterSizeParameter(options.dropRadius, options.wavelength);
    const double work = terms * static_cast<double>(options.scatterAngles->count());
    return errorIsTerminal && !outputIsTerminal && work / options.jobs > kSeriesTermsPerSecond;
}

} // namespace

int runScatter(const Options& options, StandardOutput& out) {
    passes::ScatterTableSettings settings;
    settings.radiusUm = options.dropRadius;
    settings.wavelengthNm = options.wavelength;
    settings.relativeIndex = options.waterIndex;
    settings.jobs = options.jobs;
    ProgressLine progress(scatterShowsProgress(options, isatty(STDERR_FILENO) == 1,
                                               isatty(fileno(out.stream())) == 1),
                          options.scatterAngles->count());
    return writeTable(out, progress, [&](const auto& write, const auto& rowsWritten) {
        passes::WriteScatterTable(*options.scatterAngles, settings, write, rowsWritten);
    });
}

int runMieEfficiencies(const Options& options, StandardOutput& out) {
    const waves::MieEfficiencies q =
        waves::MieSphere(options.mieIndex, options.sizeParameter).efficiencies();
    std::string line;
    for (const double value : {q.extinction, q.scattering, q.asymmetry}) {
        char digits[32];
        const std::to_chars_result end =
            std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 10);
        line.append(line.empty() ? "" : " ").append(digits, end.ptr);
    }
    out.write(line + "\n");
    return out.statusWhenWritten(0);
}

} // namespace render

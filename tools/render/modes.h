// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// iridella-render's modes. Each writes its results to `out`, a failure's message to
// standard error, and returns the exit status: 0 done, 1 the pass or the search failed, 3 the
// output could not be written.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string_view>
#include <vector>

#include "passes/picture_facts.h"
#include "raster/picture.h"

#include "tools/render/options.h"
#include "tools/render/output.h"
#include "tools/render/progress_line.h"

namespace render {

// The recompute pass, its value lines and, if asked for, its picture.
int runPass(const Options& options, StandardOutput& out);
// The table of exit angles over the sweep's angles.
int runSweep(const Options& options, StandardOutput& out);
// Each ticked band's rainbow ray: its angle of incidence, its exit angle and the bow's angle.
int runRainbow(const Options& options, StandardOutput& out);

// Each ticked band's bundle of parallel rays, drawn as the single pass draws its picture.
int runBundle(const Options& options, StandardOutput& out);
// The histogram of where the bundle's light leaves the drop, for each band or index.
int runHistogram(const Options& options, StandardOutput& out);

// A drop's light around the bows by Mie and by Airy, as a CSV table over the angles.
int runScatter(const Options& options, StandardOutput& out);
// Qext, Qsca and g of a sphere, on one line.
int runMieEfficiencies(const Options& options, StandardOutput& out);

// The terms of the Mie series that one thread sums in a second, one angle each, on a usual
// machine: what decides whether a long table or picture shows its progress.
inline constexpr double kSeriesTermsPerSecond = 2e9;

// Lee's diagram as a PNG where --png says.
int runLeeDiagram(const Options& options, StandardOutput& out);

// A table written through makeTable(write, rowsWritten) to standard output, `progress` told
// of every piece; it stops once standard output fails. Returns the status of a table mode: 0,
// 1 with the failure's message on standard error, or 3.
using TableWriter = std::function<void(const std::function<void(std::string_view)>& write,
                                       const std::function<void(std::uint64_t)>& rowsWritten)>;
int writeTable(StandardOutput& out, ProgressLine& progress, const TableWriter& makeTable);

// The picture as a PNG where --png says, with these texts; false, with the reason on standard
// error, when it cannot be written.
bool writePicture(const Options& options, const raster::Picture& picture,
                  const std::vector<passes::PictureText>& texts, StandardOutput& out);

// The failure's message on standard error, after whatever standard output holds so far.
void reportFailure(const std::exception& failure, StandardOutput& out);

} // namespace render

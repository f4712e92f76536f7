// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// iridella-render's modes. Each writes its results to `out`, a failure's message to
// standard error, and returns the exit status: 0 done, 1 the pass or the search failed, 3 the
// output could not be written.
#pragma once

#include <exception>
#include <vector>

#include "passes/picture_facts.h"
#include "raster/picture.h"

#include "tools/render/options.h"
#include "tools/render/output.h"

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

// The picture as a PNG where --png says, with these texts; false, with the reason on standard
// error, when it cannot be written.
bool writePicture(const Options& options, const raster::Picture& picture,
                  const std::vector<passes::PictureText>& texts, StandardOutput& out);

// The failure's message on standard error, after whatever standard output holds so far.
void reportFailure(const std::exception& failure, StandardOutput& out);

} // namespace render

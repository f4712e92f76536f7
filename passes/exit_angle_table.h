// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// A table of the ticked bands' exit angles over a sweep of angles of incidence, written as CSV
// (RFC 4180): the header row "angle,<band keys>", then one row per angle with the angle's text
// and, for each ticked band, what a recompute pass at that angle would write into the band's
// value label, or the message of the failure that would end it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/decimal_steps.h"
#include "optics/band_table.h"
#include "passes/start_up.h"

namespace passes {

// A column of the table: the index traced, and the name it has in the header row.
struct TableColumn {
    std::string key;
    long double relativeIndex;
};

// The ticked bands' columns, in table order, named by their keys.
std::vector<TableColumn> BandColumns(const std::array<bool, optics::kBandCount>& ticked);

struct ExitAngleTableSettings {
    std::string radius{kStartUpRadiusText}; // read by IntFromText, as the pass reads it
    std::array<bool, optics::kBandCount> ticked{};
    // When not empty, these columns in place of the ticked bands.
    std::vector<TableColumn> columns;
    // The internal reflections of each ray, 1 … optics::kMaxOrder. With more than one the cells
    // hold TraceOrder's exit angle: no window draws those paths, so no stroke can fail.
    int order = 1;
    // The threads that make the rows; the table is the same for any number.
    unsigned jobs = 1;
    char separator = '.';
    // The cells in degrees instead of the radians of the value texts.
    bool degrees = false;
    // The width of the picture that the passes would draw on, which decides where a stroke's
    // columns fail.
    std::int32_t pictureWidth = kStartUpPictureWidth;
};

// Writes the table through `write`, in pieces of whole rows: the header row "angle,<keys>" first.
// Each band of each angle ends as a pass with that band alone ticked would end for it: the angle's
// text is read by RealFromText and traced as TraceBand traces it, with nothing drawn. A failure
// fills its cell with its message, always quoted; a field holding a comma or a quote is quoted, so
// every number is when the separator is ','. Rows end in CR LF. Throws EConvertError, before
// anything is written, when the radius text does not read. `rowsWritten`, if given, is told after
// each piece how many angles' rows have been written.
void WriteExitAngleTable(const numbers::DecimalSteps& angles,
                         const ExitAngleTableSettings& settings,
                         const std::function<void(std::string_view)>& write,
                         const std::function<void(std::uint64_t)>& rowsWritten = {});

} // namespace passes

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/exit_angle_table.h"

#include <optional>
#include <stdexcept>

#include "optics/exit_angle.h"
#include "numbers/text_conversion.h"

namespace passes {

namespace {

// Written out whenever this much has gathered, so that a long table streams.
constexpr std::size_t kPieceSize = 1 << 16;

// A field of the table, quoted where RFC 4180 needs it or where `quoted` asks for it, with
// every quote inside doubled.
void appendField(std::string& out, std::string_view text, bool quoted = false) {
    // A plain loop: find_first_of searches the four characters once per character of the text.
    for (const char c : text)
        quoted = quoted || c == ',' || c == '"' || c == '\r' || c == '\n';
    if (!quoted) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

// The cells of one angle's row, band by band, each after a comma.
void appendCells(std::string& out, const numbers::NumberModelScope& numberModel,
                 std::string_view angleText, std::int32_t dropRadius,
                 const ExitAngleTableSettings& settings) {
    std::optional<optics::UndrawnTrace> trace;
    std::string entryFailure;
    try {
        const numbers::Extended incidenceAngle =
            numbers::RealFromText(numberModel, angleText, settings.separator);
        trace.emplace(numberModel, incidenceAngle, dropRadius, settings.pictureWidth);
    } catch (const std::runtime_error& failure) {
        // Before the bands part: every band fails alike.
        entryFailure = failure.what();
    }
    for (std::size_t band = 0; band < optics::kBandCount; ++band) {
        if (!settings.ticked[band])
            continue;
        out += ',';
        if (!trace) {
            appendField(out, entryFailure, true);
            continue;
        }
        try {
            const numbers::Extended exitAngle =
                trace->exitAngle(numbers::Extended(optics::kBandTable[band].relativeIndex()));
            appendField(out,
                        numbers::RealToText(settings.degrees ? numbers::deg(exitAngle) : exitAngle,
                                           settings.separator));
        } catch (const std::runtime_error& failure) {
            appendField(out, failure.what(), true);
        }
    }
}

} // namespace

void WriteExitAngleTable(const numbers::DecimalSteps& angles, const ExitAngleTableSettings& settings,
                         const std::function<void(std::string_view)>& write,
                         const std::function<void(std::uint64_t)>& rowsWritten) {
    const numbers::NumberModelScope numberModel;
    const std::int32_t dropRadius = numbers::IntFromText(settings.radius);
    std::string out = "angle";
    for (std::size_t band = 0; band < optics::kBandCount; ++band)
        if (settings.ticked[band])
            out.append(1, ',').append(optics::kBandTable[band].key);
    out += "\r\n";
    for (std::uint64_t row = 0; row < angles.count(); ++row) {
        const std::string angleText = angles.text(row);
        appendField(out, angleText);
        appendCells(out, numberModel, angleText, dropRadius, settings);
        out += "\r\n";
        if (out.size() >= kPieceSize) {
            write(out);
            out.clear();
            if (rowsWritten)
                rowsWritten(row + 1);
        }
    }
    write(out);
    if (rowsWritten)
        rowsWritten(angles.count());
}

} // namespace passes

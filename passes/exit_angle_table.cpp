// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/exit_angle_table.h"

#include <algorithm>

#include "numbers/text_conversion.h"
#include "passes/column_tracer.h"
#include "passes/ordered_chunks.h"
#include "passes/table_field.h"

namespace passes {

namespace {

// The rows made and written as one piece: small enough for a steady progress line and an even
// spread over the threads, large enough that handing a piece over costs little.
constexpr std::uint64_t kRowsPerPiece = 512;

// An exit angle's field. RealToText writes digits, '-', 'E' and the separator, so only the
// separator can make it need quotes; the scan of every character is left to those.
void appendExitAngle(std::string& out, numbers::Extended exitAngle,
                     const ExitAngleTableSettings& settings) {
    const std::string text = numbers::RealToText(
        settings.degrees ? numbers::deg(exitAngle) : exitAngle, settings.separator);
    if (NeedsQuotes(settings.separator, ','))
        AppendField(out, text);
    else
        out += text;
}

// The cells of one angle's row, column by column, each after a comma.
void appendCells(std::string& out, const numbers::NumberModelScope& numberModel,
                 std::string_view angleText, std::int32_t dropRadius,
                 const ExitAngleTableSettings& settings, const std::vector<TableColumn>& columns) {
    ColumnTracer tracer(numberModel, angleText, settings.separator, dropRadius,
                        settings.pictureWidth, settings.order);
    for (const TableColumn& column : columns) {
        out += ',';
        const ColumnEnd end = tracer.trace(numbers::Extended(column.relativeIndex));
        if (end.exit)
            appendExitAngle(out, end.exit->exitAngle, settings);
        else
            AppendField(out, end.failure, ',', true);
    }
}

} // namespace

std::vector<TableColumn> BandColumns(const std::array<bool, optics::kBandCount>& ticked) {
    std::vector<TableColumn> columns;
    for (std::size_t band = 0; band < optics::kBandCount; ++band)
        if (ticked[band])
            columns.push_back({std::string(optics::kBandTable[band].key),
                               optics::kBandTable[band].relativeIndex()});
    return columns;
}

void WriteExitAngleTable(const numbers::DecimalSteps& angles,
                         const ExitAngleTableSettings& settings,
                         const std::function<void(std::string_view)>& write,
                         const std::function<void(std::uint64_t)>& rowsWritten) {
    const std::int32_t dropRadius = numbers::IntFromText(settings.radius);
    const std::vector<TableColumn> columns =
        settings.columns.empty() ? BandColumns(settings.ticked) : settings.columns;
    std::string header = "angle";
    for (const TableColumn& column : columns) {
        header += ',';
        AppendField(header, column.key);
    }
    header += "\r\n";
    write(header);
    const std::uint64_t rows = angles.count();
    const std::uint64_t pieces = (rows + kRowsPerPiece - 1) / kRowsPerPiece;
    WriteChunksInOrder(
        pieces, settings.jobs,
        [&](std::uint64_t piece, const numbers::NumberModelScope& numberModel, std::string& out) {
            const std::uint64_t end = std::min(rows, (piece + 1) * kRowsPerPiece);
            for (std::uint64_t row = piece * kRowsPerPiece; row < end; ++row) {
                const std::string angleText = angles.text(row);
                AppendField(out, angleText);
                appendCells(out, numberModel, angleText, dropRadius, settings, columns);
                out += "\r\n";
            }
        },
        [&](std::uint64_t piece, std::string_view out) {
            write(out);
            if (rowsWritten)
                rowsWritten(std::min(rows, (piece + 1) * kRowsPerPiece));
        });
}

} // namespace passes

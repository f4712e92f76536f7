// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/scatter_table.h"

#include <algorithm>
#include <charconv>
#include <numbers>
#include <string>
#include <vector>

#include "passes/ordered_chunks.h"
#include "water/air.h"
#include "waves/airy_bow.h"
#include "waves/mie.h"

namespace passes {

namespace {

// Rows per piece: enough that a piece outweighs handing it over, few enough that all threads
// have pieces at the default 3 001 rows.
constexpr std::uint64_t kRowsPerPiece = 64;

void appendNumber(std::string& out, double value) {
    char digits[32];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end.ptr);
}

double degreesOfText(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

double ScatterSizeParameter(double radiusUm, double wavelengthNm) {
    return 2 * std::numbers::pi * radiusUm * static_cast<double>(water::kAirIndex) /
           (wavelengthNm / 1000);
}

void WriteScatterTable(const numbers::DecimalSteps& angles, const ScatterTableSettings& settings,
                       const std::function<void(std::string_view)>& write,
                       const std::function<void(std::uint64_t)>& rowsWritten) {
    const double x = ScatterSizeParameter(settings.radiusUm, settings.wavelengthNm);
    const waves::MieSphere sphere({settings.relativeIndex, 0}, x);
    const waves::AiryBow primary(settings.relativeIndex, 1, x);
    const waves::AiryBow secondary(settings.relativeIndex, 2, x);
    write("angle,mie_perp,mie_par,airy_perp,airy_par\r\n");
    const std::uint64_t rows = angles.count();
    const std::uint64_t pieces = (rows + kRowsPerPiece - 1) / kRowsPerPiece;
    WriteChunksInOrder(
        pieces, settings.jobs,
        [&](std::uint64_t piece, const numbers::NumberModelScope&, std::string& out) {
            const std::uint64_t first = piece * kRowsPerPiece;
            const std::uint64_t end = std::min(rows, first + kRowsPerPiece);
            std::vector<std::string> texts;
            std::vector<double> fromAntisolar, scattering;
            for (std::uint64_t row = first; row < end; ++row) {
                texts.push_back(angles.text(row));
                fromAntisolar.push_back(degreesOfText(texts.back()) * std::numbers::pi / 180);
                scattering.push_back(std::numbers::pi - fromAntisolar.back());
            }
            std::vector<waves::MieAmplitudes> mie(texts.size());
            sphere.amplitudes(scattering, mie);
            for (std::size_t i = 0; i < texts.size(); ++i) {
                const waves::PolarisedIntensity one = primary.intensity(fromAntisolar[i]);
                const waves::PolarisedIntensity two = secondary.intensity(fromAntisolar[i]);
                out.append(texts[i]);
                for (const double value :
                     {std::norm(mie[i].s1), std::norm(mie[i].s2),
                      one.perpendicular + two.perpendicular, one.parallel + two.parallel}) {
                    out.push_back(',');
                    appendNumber(out, value);
                }
                out.append("\r\n");
            }
        },
        [&](std::uint64_t piece, std::string_view text) {
            write(text);
            if (rowsWritten)
                rowsWritten(std::min(rows, (piece + 1) * kRowsPerPiece));
        });
}

} // namespace passes

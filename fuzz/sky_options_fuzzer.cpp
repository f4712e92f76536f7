// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// iridella-render --sky from any arguments: the bytes, split at NUL bytes, are the arguments
// after --sky. The command line is read as the program reads it: a usage error gives a reason;
// taken, every value lies within its range (the orders 0 to 5 and each once, the
// temperature −10 to 40 °C, at least two angles rising within 0 … 180, at most 10^9 of them).
// A narrow sky (up to 32 rows within a degree, one or two orders) is then made and written:
// a row per angle with nine fields, X, Y and Z at least 0 and Y at most 1, the chromaticity
// empty exactly where there is no light, or the failure of a temperature out of range.

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "passes/sky_table.h"
#include "tools/render/options.h"

namespace {

std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
        fields.push_back(line.substr(start, comma - start));
    fields.push_back(line.substr(start));
    return fields;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> texts{"--sky"};
    for (std::size_t start = 0; start <= input.size();) {
        const std::size_t nul = std::min(input.find('\0', start), input.size());
        texts.emplace_back(input.substr(start, nul - start));
        start = nul + 1;
    }
    if (input.empty())
        texts.pop_back();
    const std::vector<std::string_view> arguments(texts.begin() + 1, texts.end());
    std::vector<std::string_view> line{"--sky"};
    line.insert(line.end(), arguments.begin(), arguments.end());
    const render::CommandLine read = render::parseCommandLine(line);
    if (!read.usageError.empty()) {
        // It quotes what it refuses as given, line breaks and all.
        fuzzing::require(read.usageError.size() > 1, "a usage error says why", input);
        return 0;
    }
    if (read.action != render::CommandLine::Action::Run)
        return 0;
    const render::Options& options = read.options;
    fuzzing::require(options.mode == render::Mode::Sky && options.skyAngles.has_value(),
                     "--sky is the sky's mode, with its angles", input);
    const passes::SkySettings& sky = options.sky;
    std::vector<bool> seen(optics::kMaxOrder + 1, false);
    for (const int order : sky.orders) {
        fuzzing::require(order >= 0 && order <= optics::kMaxOrder && !seen[order],
                         "each order 0 to 5, once", input);
        seen[order] = true;
    }
    fuzzing::require(sky.temperatureC >= -10 && sky.temperatureC <= 40,
                     "a temperature of -10 to 40 degrees C", input);
    const numbers::DecimalSteps& angles = *options.skyAngles;
    const long double first = std::stold(angles.text(0)), second = std::stold(angles.text(1));
    const long double last = std::stold(angles.text(angles.count() - 1));
    fuzzing::require(angles.count() >= 2 && angles.count() <= 1'000'000'000 && second > first &&
                         first >= 0 && last <= 180,
                     "two angles or more, rising within 0 to 180, at most 10^9", input);
    if (angles.count() > 32 || last - first > 1 || sky.orders.size() > 2)
        return 0;
    passes::SkySettings narrow = sky;
    narrow.jobs = 1;
    std::string table;
    passes::WriteSkyTable(narrow, angles, [&](std::string_view piece) { table += piece; });
    std::istringstream rows(table);
    std::string row;
    std::getline(rows, row);
    fuzzing::require(row == "angle,X,Y,Z,x,y,R,G,B\r", "the header", input);
    std::uint64_t count = 0;
    for (; std::getline(rows, row); ++count) {
        fuzzing::require(!row.empty() && row.back() == '\r', "rows end in CR LF", input);
        row.pop_back();
        const std::vector<std::string> fields = splitFields(row);
        fuzzing::require(fields.size() == 9 && fields[0] == angles.text(count),
                         "nine fields, the angle's text first", input);
        const double x = std::stod(fields[1]), y = std::stod(fields[2]), z = std::stod(fields[3]);
        fuzzing::require(x >= 0 && y >= 0 && z >= 0 && y <= 1 + 1e-12, "0 <= X, Z; 0 <= Y <= 1",
                         input);
        fuzzing::require((x + y + z == 0) == fields[4].empty() &&
                             fields[4].empty() == fields[5].empty(),
                         "the chromaticity empty exactly where there is no light", input);
        for (std::size_t channel = 6; channel < 9; ++channel) {
            const int value = std::stoi(fields[channel]);
            fuzzing::require(value >= 0 && value <= 255, "8-bit sRGB", input);
        }
    }
    fuzzing::require(count == angles.count(), "a row per angle", input);
    return 0;
}

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "options.h"

#include <algorithm>
#include <utility>

namespace render {

namespace {

// An option's effect on the command line; the reason it cannot be taken, or empty.
using Apply = std::string (*)(std::string_view value, CommandLine& line);

struct OptionSpec {
    std::string_view name;      // "--angle"
    std::string_view shortName; // "-h", or empty
    bool takesValue;
    Apply apply;
};

std::optional<std::int32_t> parseDimension(std::string_view text) {
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > 2147483647)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::string applySize(std::string_view text, CommandLine& line) {
    const auto x = text.find('x');
    if (x == std::string_view::npos)
        return "--size wants WxH, such as 560x536";
    const auto width = parseDimension(text.substr(0, x));
    const auto height = parseDimension(text.substr(x + 1));
    if (!width || !height)
        return "--size wants WxH with two whole numbers, such as 560x536";
    line.options.width = *width;
    line.options.height = *height;
    line.options.sizeGiven = true;
    return {};
}

bool sameLetters(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}

// The band a word names, by its key or its caption, in any case.
std::optional<std::size_t> bandNamed(std::string_view word) {
    for (std::size_t band = 0; band < optics::kBandCount; ++band)
        if (sameLetters(word, optics::kBandTable[band].key) ||
            sameLetters(word, optics::kBandTable[band].caption))
            return band;
    return std::nullopt;
}

std::string knownBands() {
    std::string known;
    for (const optics::Band& band : optics::kBandTable) {
        known.append(known.empty() ? "" : ", ").append(band.key);
        if (band.caption != band.key)
            known.append(" or ").append(band.caption);
    }
    return known;
}

std::string applyBands(std::string_view list, CommandLine& line) {
    if (sameLetters(list, "all")) {
        line.options.ticked.fill(true);
        return {};
    }
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        const std::string_view word = list.substr(start, end - start);
        const std::optional<std::size_t> band = bandNamed(word);
        if (!band)
            return "unknown band '" + std::string(word) + "'; the bands are " + knownBands();
        line.options.ticked[*band] = true;
        start = end + 1;
    }
    return {};
}

std::string applySeparator(std::string_view value, CommandLine& line) {
    if (value.size() != 1)
        return "--separator wants one character";
    line.options.separator = value[0];
    return {};
}

// The options, one row each; the first that names an argument takes it.
const OptionSpec kOptions[] = {
    {"--size", "", true, applySize},
    {"--radius", "", true,
     [](std::string_view value, CommandLine& line) {
         line.options.radius = value;
         return std::string();
     }},
    {"--angle", "", true,
     [](std::string_view value, CommandLine& line) {
         line.options.angle = value;
         line.options.angleGiven = true;
         return std::string();
     }},
    {"--bands", "", true, applyBands},
    {"--separator", "", true, applySeparator},
    {"--points", "", false,
     [](std::string_view, CommandLine& line) {
         line.options.points = true;
         return std::string();
     }},
    {"--png", "", true,
     [](std::string_view value, CommandLine& line) {
         line.options.pngPath = value;
         return std::string();
     }},
    {"--sweep", "", true,
     [](std::string_view value, CommandLine& line) {
         line.options.sweepText = value;
         return std::string();
     }},
    {"--degrees", "", false,
     [](std::string_view, CommandLine& line) {
         line.options.degrees = true;
         return std::string();
     }},
    {"--rainbow", "", false,
     [](std::string_view, CommandLine& line) {
         line.options.rainbow = true;
         return std::string();
     }},
    {"--help", "-h", false,
     [](std::string_view, CommandLine& line) {
         line.action = CommandLine::Action::Help;
         return std::string();
     }},
    {"--version", "", false,
     [](std::string_view, CommandLine& line) {
         line.action = CommandLine::Action::Version;
         return std::string();
     }},
};

const OptionSpec* optionNamed(std::string_view name) {
    for (const OptionSpec& option : kOptions)
        if (name == option.name || (!option.shortName.empty() && name == option.shortName))
            return &option;
    return nullptr;
}

// The angles of FROM:TO:STEP, read with the separator that the whole command line gives.
std::string readSweep(Options& options) {
    const std::string& text = *options.sweepText;
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t colon = text.find(':', start);
        parts.push_back(text.substr(start, colon - start));
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    if (parts.size() != 3)
        return "--sweep wants FROM:TO:STEP, such as 0:90:0.5";
    try {
        options.sweep.emplace(parts[0], parts[1], parts[2], options.separator);
    } catch (const numbers::DecimalStepsError& problem) {
        return std::string("--sweep: ") + problem.what();
    }
    if (options.sweep->count() > kMostSweepRows)
        return "--sweep " + text + " makes " + std::to_string(options.sweep->count()) +
               " rows, more than the 10^9 a table may have; take a larger STEP";
    return {};
}

// --sweep and --rainbow stand instead of the single pass and draw no picture, so the options
// of the pass and its picture are mistakes with them.
std::string checkMode(Options& options) {
    if (options.points && options.pngToStandardOutput())
        return "--points writes to standard output, which --png - holds for the picture";
    if (options.sweepText && options.rainbow)
        return "--sweep and --rainbow are two modes; give one of them";
    if (options.degrees && !options.sweepText)
        return "--degrees belongs to --sweep";
    if (!options.sweepText && !options.rainbow)
        return {};
    const std::string mode = options.sweepText ? "--sweep" : "--rainbow";
    const std::pair<bool, const char*> passOptions[] = {{options.sizeGiven, "--size"},
                                                        {options.angleGiven, "--angle"},
                                                        {options.points, "--points"},
                                                        {options.pngPath.has_value(), "--png"}};
    for (const auto& [given, name] : passOptions)
        if (given)
            return std::string(name) + " belongs to the single pass, which " + mode +
                   " stands instead of";
    return options.sweepText ? readSweep(options) : std::string();
}

// Takes the argument at `at` and its value, if it wants one; moves `at` past them.
std::string takeArgument(const std::vector<std::string_view>& arguments, std::size_t& at,
                         CommandLine& line) {
    const std::string_view argument = arguments[at++];
    // "--name=value" is "--name value" in one argument.
    const std::size_t equals =
        argument.substr(0, 2) == "--" ? argument.find('=') : std::string_view::npos;
    const std::string_view name = argument.substr(0, equals);
    const OptionSpec* option = optionNamed(name);
    if (!option)
        return argument.substr(0, 1) == "-" && argument.size() > 1
                   ? "unknown option '" + std::string(name) + "'"
                   : "unexpected argument '" + std::string(argument) + "'";
    if (!option->takesValue) {
        if (equals != std::string_view::npos)
            return std::string(name) + " takes no value";
        return option->apply({}, line);
    }
    if (equals != std::string_view::npos)
        return option->apply(argument.substr(equals + 1), line);
    if (at == arguments.size())
        return std::string(name) + " wants a value";
    return option->apply(arguments[at++], line);
}

} // namespace

CommandLine parseCommandLine(const std::vector<std::string_view>& arguments) {
    CommandLine line;
    for (std::size_t at = 0; at < arguments.size();) {
        line.usageError = takeArgument(arguments, at, line);
        if (!line.usageError.empty() || line.action != CommandLine::Action::Run)
            return line;
    }
    line.usageError = checkMode(line.options);
    return line;
}

} // namespace render

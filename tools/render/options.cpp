// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "options.h"

#include <algorithm>
#include <utility>

#include "numbers/text_conversion.h"
#include "optics/bundle.h"
#include "optics/orders.h"
#include "passes/ordered_chunks.h"
#include "water/water.h"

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

// The items of a list option, split at each `between`.
std::vector<std::string> listItems(std::string_view list, char between) {
    std::vector<std::string> items;
    for (std::size_t start = 0;;) {
        const std::size_t end = list.find(between, start);
        items.emplace_back(list.substr(start, end - start));
        if (end == std::string_view::npos)
            return items;
        start = end + 1;
    }
}

std::string applyOrder(std::string_view list, CommandLine& line) {
    std::vector<int> orders;
    for (const std::string& item : listItems(list, ',')) {
        if (item.size() != 1 || item[0] < '1' || item[0] > '0' + optics::kMaxOrder)
            return "--order wants orders of reflection from 1 to " +
                   std::to_string(optics::kMaxOrder) + ", such as 2 or 1,2; not '" + item + "'";
        orders.push_back(item[0] - '0');
    }
    line.options.orders = orders;
    line.options.orderGiven = true;
    return {};
}

std::string applyJobs(std::string_view text, CommandLine& line) {
    const std::optional<std::int32_t> jobs = parseDimension(text);
    if (!jobs || *jobs < 1 || static_cast<unsigned>(*jobs) > kMostJobs)
        return "--jobs wants a number of threads from 1 to " + std::to_string(kMostJobs);
    line.options.jobs = static_cast<unsigned>(*jobs);
    line.options.jobsGiven = true;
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
    {"--order", "", true, applyOrder},
    {"--index", "", true,
     [](std::string_view value, CommandLine& line) {
         line.options.indexText = value;
         return std::string();
     }},
    {"--wavelength", "", true,
     [](std::string_view value, CommandLine& line) {
         line.options.wavelengthText = value;
         return std::string();
     }},
    {"--jobs", "", true, applyJobs},
    {"--bundle", "", true,
     [](std::string_view value, CommandLine& line) {
         line.options.bundleText = value;
         return std::string();
     }},
    {"--histogram", "", true,
     [](std::string_view value, CommandLine& line) {
         line.options.histogramText = value;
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

// The separator between the items of --index and --wavelength: a comma, unless it is the decimal
// separator, which the numbers hold; then a semicolon.
char itemSeparator(const Options& options) {
    return options.separator == ',' ? ';' : ',';
}

// The relative index an item of --index or --wavelength names; the reason it names none.
std::string readIndex(const numbers::NumberModelScope& numberModel, const std::string& item,
                      bool wavelength, char separator, long double& index) {
    const char* const option = wavelength ? "--wavelength" : "--index";
    numbers::Extended value;
    try {
        value = numbers::RealFromText(numberModel, item, separator);
    } catch (const numbers::EConvertError& problem) {
        return std::string(option) + ": " + problem.what();
    }
    if (wavelength) {
        try {
            index = optics::WaterRelativeIndex(numberModel, value).value();
        } catch (const optics::WavelengthOutOfRange&) {
            return "--wavelength " + item + ": water's index is known from 182 to 1129 nm";
        }
        return {};
    }
    if (!(value.value() > 1 && value.value() <= 2))
        return "--index " + item + ": an index must be more than 1 and at most 2";
    index = value.value();
    return {};
}

// The columns of --index or --wavelength, each named by its text.
std::string readColumns(Options& options) {
    const bool wavelength = options.wavelengthText.has_value();
    const std::string& list = wavelength ? *options.wavelengthText : *options.indexText;
    const numbers::NumberModelScope numberModel;
    for (const std::string& item : listItems(list, itemSeparator(options))) {
        long double index = 0;
        const std::string problem =
            readIndex(numberModel, item, wavelength, options.separator, index);
        if (!problem.empty())
            return problem;
        options.columns.push_back({item, index});
    }
    return {};
}

// The mode other than the single pass that the options ask for, or empty; the reason they ask
// for two, in `problem`.
std::string newMode(const Options& options, std::string& problem) {
    std::vector<std::string> modes;
    if (options.sweepText)
        modes.emplace_back("--sweep");
    if (options.rainbow)
        modes.emplace_back("--rainbow");
    if (options.histogramText)
        modes.emplace_back("--histogram");
    else if (options.bundleText)
        modes.emplace_back("--bundle");
    if (modes.size() > 1)
        problem = modes[0] + " and " + modes[1] + " are two modes; give one of them";
    return modes.empty() ? std::string() : modes[0];
}

// N of --bundle N, at most kMostSweepRows.
std::string readBundle(Options& options) {
    const std::string& text = *options.bundleText;
    std::uint64_t count = 0;
    bool whole = !text.empty() && text.size() <= 19;
    for (const char c : text)
        whole = whole && c >= '0' && c <= '9';
    if (whole)
        for (const char c : text)
            count = count * 10 + static_cast<std::uint64_t>(c - '0');
    if (!whole || count == 0)
        return "--bundle wants a number of rays from 1 to 10^9";
    if (count > kMostSweepRows)
        return "--bundle " + text + " is more than the 10^9 rays a bundle may have";
    options.rayCount = count;
    return {};
}

// WIDTH of --histogram WIDTH, read with the separator.
std::string readBinWidth(Options& options) {
    const std::string& text = *options.histogramText;
    const numbers::NumberModelScope numberModel;
    numbers::Extended width;
    try {
        width = numbers::RealFromText(numberModel, text, options.separator);
    } catch (const numbers::EConvertError& problem) {
        return std::string("--histogram: ") + problem.what();
    }
    if (!(width.value() > 0 && width.value() <= 180) ||
        180 / width.value() > optics::ExitHistogram::kMostBins)
        return "--histogram " + text + ": the bins must be from 1.8e-5 to 180 degrees wide";
    options.binWidth = width.value();
    return {};
}

// What the modes that trace more than the single pass may be given, and what not.
std::string checkModeOptions(const Options& options, const std::string& mode) {
    const bool byIndex = options.indexText || options.wavelengthText;
    const char* const indexOption = options.indexText ? "--index" : "--wavelength";
    if (mode.empty() || mode == "--bundle") {
        if (byIndex)
            return std::string(indexOption) + " belongs to --sweep, --rainbow and --histogram";
        if (options.angleGiven && mode == "--bundle")
            return "--angle belongs to the single pass; a bundle enters at every height";
    }
    if (mode.empty() && options.orderGiven)
        return "--order belongs to --sweep, --rainbow, --bundle and --histogram";
    if (options.jobsGiven && mode != "--sweep" && mode != "--histogram")
        return "--jobs belongs to --sweep and --histogram";
    if (options.orders.size() > 1 && mode != "--histogram") {
        std::string list;
        for (const int order : options.orders)
            list.append(list.empty() ? "" : ",").append(std::to_string(order));
        return "--order " + list + ": " + mode + " takes one order; --histogram sums orders";
    }
    if (mode == "--histogram") {
        const std::pair<bool, const char*> pictureOptions[] = {
            {options.sizeGiven, "--size"},
            {options.angleGiven, "--angle"},
            {options.points, "--points"},
            {options.pngPath.has_value(), "--png"}};
        for (const auto& [given, name] : pictureOptions)
            if (given)
                return std::string(name) + " belongs to a picture, which --histogram draws none of";
        if (!options.bundleText)
            return "--histogram counts the rays of a bundle; give --bundle N";
    }
    return {};
}

// --order, --index, --wavelength, --jobs, --bundle and --histogram, once every option is read.
std::string checkTracedColumns(Options& options) {
    std::string problem;
    const std::string mode = newMode(options, problem);
    if (!problem.empty())
        return problem;
    const bool anyBand =
        std::find(options.ticked.begin(), options.ticked.end(), true) != options.ticked.end();
    const bool byIndex = options.indexText || options.wavelengthText;
    if (options.indexText && options.wavelengthText)
        return "--index and --wavelength both name the indices; give one of them";
    if (byIndex && anyBand)
        return std::string(options.indexText ? "--index" : "--wavelength") +
               " stands in place of --bands; give one of them";
    problem = checkModeOptions(options, mode);
    if (problem.empty() && options.bundleText)
        problem = readBundle(options);
    if (problem.empty() && options.histogramText)
        problem = readBinWidth(options);
    if (!problem.empty())
        return problem;
    if (!options.jobsGiven)
        options.jobs = passes::ProcessorCount();
    return byIndex ? readColumns(options) : std::string();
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
    if (line.usageError.empty())
        line.usageError = checkTracedColumns(line.options);
    return line;
}

} // namespace render

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/render/options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

#include "numbers/text_conversion.h"
#include "optics/bundle.h"
#include "optics/orders.h"
#include "passes/scatter_table.h"
#include "platform/processor.h"
#include "water/iapws.h"
#include "water/water.h"

namespace render {

namespace {

struct PictureSize {
    std::int32_t width;
    std::int32_t height;
};

// The options as the command line gives them, each empty (or false) when not given. They are
// read as a whole once every one is there: some read with the separator given after them, and
// the mode decides which belong.
struct Given {
    CommandLine::Action action = CommandLine::Action::Run;
    std::optional<PictureSize> size;
    std::optional<std::string> radius;
    std::optional<std::string> angle;
    std::array<bool, optics::kBandCount> ticked{};
    std::optional<char> separator;
    bool points = false;
    std::optional<std::string> png;
    std::optional<std::string> sweep;
    bool degrees = false;
    bool rainbow = false;
    std::optional<std::vector<int>> orders;
    std::optional<std::string> index;
    std::optional<std::string> wavelength;
    std::optional<std::string> temperature;
    std::optional<unsigned> jobs;
    std::optional<std::string> bundle;
    std::optional<std::string> histogram;
    std::optional<optics::Polarisation> polarisation;
    bool sphere = false;
    bool scatter = false;
    bool mieEfficiencies = false;
    bool leeDiagram = false;
    std::optional<std::string> dropRadius;
    std::optional<std::string> from;
    std::optional<std::string> to;
    std::optional<std::string> step;
    std::optional<std::string> sizeParameter;
};

// An option's effect on what is given; the reason it cannot be taken, or empty.
using Apply = std::string (*)(std::string_view value, Given& given);

struct OptionSpec {
    std::string_view name;      // "--angle"
    std::string_view shortName; // "-h", or empty
    bool takesValue;
    Apply apply;
};

// The option's value as it is, read once every option is given.
template <std::optional<std::string> Given::*text>
std::string keep(std::string_view value, Given& given) {
    given.*text = value;
    return {};
}

// An option without a value.
template <bool Given::*flag> std::string raise(std::string_view, Given& given) {
    given.*flag = true;
    return {};
}

template <CommandLine::Action action> std::string answer(std::string_view, Given& given) {
    given.action = action;
    return {};
}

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

std::string applySize(std::string_view text, Given& given) {
    const auto x = text.find('x');
    if (x == std::string_view::npos)
        return "--size wants WxH, such as 560x536";
    const auto width = parseDimension(text.substr(0, x));
    const auto height = parseDimension(text.substr(x + 1));
    if (!width || !height)
        return "--size wants WxH with two whole numbers, such as 560x536";
    given.size = PictureSize{*width, *height};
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

std::string applyBands(std::string_view list, Given& given) {
    if (sameLetters(list, "all")) {
        given.ticked.fill(true);
        return {};
    }
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        const std::string_view word = list.substr(start, end - start);
        const std::optional<std::size_t> band = bandNamed(word);
        if (!band)
            return "unknown band '" + std::string(word) + "'; the bands are " + knownBands();
        given.ticked[*band] = true;
        start = end + 1;
    }
    return {};
}

std::string applySeparator(std::string_view value, Given& given) {
    if (value.size() != 1)
        return "--separator wants one character";
    given.separator = value[0];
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

// The reason given for an order that the mode does not take, as for one that is none.
std::string notAnOrder(const std::string& item) {
    return "--order wants orders of reflection from 1 to " + std::to_string(optics::kMaxOrder) +
           ", such as 2 or 1,2; not '" + item + "'";
}

std::string applyOrder(std::string_view list, Given& given) {
    std::vector<int> orders;
    for (const std::string& item : listItems(list, ',')) {
        // Order 0, the light reflected off the drop, is taken here and refused where it does not
        // belong, with this same reason.
        if (item.size() != 1 || item[0] < '0' + optics::kReflectedOffDrop ||
            item[0] > '0' + optics::kMaxOrder)
            return notAnOrder(item);
        const int order = item[0] - '0';
        // Twice in a histogram it would count the light of that order twice.
        if (std::find(orders.begin(), orders.end(), order) != orders.end())
            return "--order " + std::string(list) + " gives order " + item + " twice";
        orders.push_back(order);
    }
    given.orders = orders;
    return {};
}

std::string applyPolarisation(std::string_view value, Given& given) {
    const std::pair<std::string_view, optics::Polarisation> names[] = {
        {"s", optics::Polarisation::S},
        {"p", optics::Polarisation::P},
        {"unpolarised", optics::Polarisation::Unpolarised}};
    for (const auto& [name, polarisation] : names)
        if (value == name) {
            given.polarisation = polarisation;
            return {};
        }
    return "--polarisation wants s, p or unpolarised; not '" + std::string(value) + "'";
}

std::string applyJobs(std::string_view text, Given& given) {
    const std::optional<std::int32_t> jobs = parseDimension(text);
    if (!jobs || *jobs < 1 || static_cast<unsigned>(*jobs) > kMostJobs)
        return "--jobs wants a number of threads from 1 to " + std::to_string(kMostJobs);
    given.jobs = static_cast<unsigned>(*jobs);
    return {};
}

// The options, one row each; the first that names an argument takes it.
const OptionSpec kOptions[] = {
    {"--size", "", true, applySize},
    {"--radius", "", true, keep<&Given::radius>},
    {"--angle", "", true, keep<&Given::angle>},
    {"--bands", "", true, applyBands},
    {"--separator", "", true, applySeparator},
    {"--points", "", false, raise<&Given::points>},
    {"--png", "", true, keep<&Given::png>},
    {"--sweep", "", true, keep<&Given::sweep>},
    {"--degrees", "", false, raise<&Given::degrees>},
    {"--rainbow", "", false, raise<&Given::rainbow>},
    {"--order", "", true, applyOrder},
    {"--index", "", true, keep<&Given::index>},
    {"--wavelength", "", true, keep<&Given::wavelength>},
    {"--temperature", "", true, keep<&Given::temperature>},
    {"--jobs", "", true, applyJobs},
    {"--bundle", "", true, keep<&Given::bundle>},
    {"--histogram", "", true, keep<&Given::histogram>},
    {"--polarisation", "", true, applyPolarisation},
    {"--sphere", "", false, raise<&Given::sphere>},
    {"--scatter", "", false, raise<&Given::scatter>},
    {"--drop-radius", "", true, keep<&Given::dropRadius>},
    {"--from", "", true, keep<&Given::from>},
    {"--to", "", true, keep<&Given::to>},
    {"--step", "", true, keep<&Given::step>},
    {"--mie-efficiencies", "", false, raise<&Given::mieEfficiencies>},
    {"--lee-diagram", "", false, raise<&Given::leeDiagram>},
    {"--size-parameter", "", true, keep<&Given::sizeParameter>},
    {"--help", "-h", false, answer<CommandLine::Action::Help>},
    {"--version", "", false, answer<CommandLine::Action::Version>},
};

const OptionSpec* optionNamed(std::string_view name) {
    for (const OptionSpec& option : kOptions)
        if (name == option.name || (!option.shortName.empty() && name == option.shortName))
            return &option;
    return nullptr;
}

// The option that asks for the mode; empty for the single pass.
std::string modeOption(Mode mode) {
    switch (mode) {
    case Mode::Pass:
        break;
    case Mode::Sweep:
        return "--sweep";
    case Mode::Rainbow:
        return "--rainbow";
    case Mode::Bundle:
        return "--bundle";
    case Mode::Histogram:
        return "--histogram";
    case Mode::Scatter:
        return "--scatter";
    case Mode::MieEfficiencies:
        return "--mie-efficiencies";
    case Mode::LeeDiagram:
        return "--lee-diagram";
    }
    return {};
}

// Each mode the options ask for, in the order that makes the first the one taken: --histogram
// with the bundle it counts is one mode.
std::vector<Mode> modesAsked(const Given& given) {
    std::vector<Mode> modes;
    if (given.sweep)
        modes.push_back(Mode::Sweep);
    if (given.rainbow)
        modes.push_back(Mode::Rainbow);
    if (given.histogram)
        modes.push_back(Mode::Histogram);
    else if (given.bundle)
        modes.push_back(Mode::Bundle);
    if (given.scatter)
        modes.push_back(Mode::Scatter);
    if (given.mieEfficiencies)
        modes.push_back(Mode::MieEfficiencies);
    if (given.leeDiagram)
        modes.push_back(Mode::LeeDiagram);
    return modes;
}

std::string twoModes(Mode first, Mode second) {
    return modeOption(first) + " and " + modeOption(second) + " are two modes; give one of them";
}

// The first of the options that shape the single pass's picture that is given, or null.
const char* pictureOptionGiven(const Given& given) {
    const std::pair<bool, const char*> pictureOptions[] = {{given.size.has_value(), "--size"},
                                                           {given.angle.has_value(), "--angle"},
                                                           {given.points, "--points"},
                                                           {given.png.has_value(), "--png"}};
    for (const auto& [isGiven, name] : pictureOptions)
        if (isGiven)
            return name;
    return nullptr;
}

// The angles of FROM:TO:STEP, read with the separator that the whole command line gives.
std::string readSweep(const std::string& text, Options& options) {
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

// Water's relative index at the wavelength `nm` that `item` names: at --temperature by IAPWS
// R9-97, else by the fit for 20 °C; the reason it has none.
std::string readWaterIndex(const numbers::NumberModelScope& numberModel, const std::string& item,
                           numbers::Extended nm, const std::optional<long double>& temperature,
                           long double& index) {
    try {
        index = temperature
                    ? water::WaterRelativeIndexAtTemperature(numberModel, nm, *temperature).value()
                    : water::WaterRelativeIndex(numberModel, nm).value();
    } catch (const water::WavelengthOutOfRange&) {
        if (!temperature)
            return "--wavelength " + item + ": water's index is known from 182 to 1129 nm";
        return "--wavelength " + item + ": water's index at a temperature is known from " +
               std::to_string(static_cast<int>(water::kShortestIapwsWavelength)) + " to " +
               std::to_string(static_cast<int>(water::kLongestIapwsWavelength)) + " nm";
    }
    return {};
}

// The relative index an item of --index or --wavelength names; the reason it names none.
std::string readIndex(const numbers::NumberModelScope& numberModel, const std::string& item,
                      bool wavelength, const Options& options, long double& index) {
    const char* const option = wavelength ? "--wavelength" : "--index";
    numbers::Extended value;
    try {
        value = numbers::RealFromText(numberModel, item, options.separator);
    } catch (const numbers::EConvertError& problem) {
        return std::string(option) + ": " + problem.what();
    }
    if (wavelength)
        return readWaterIndex(numberModel, item, value, options.temperature, index);
    if (!(value.value() > 1 && value.value() <= 2))
        return "--index " + item + ": an index must be more than 1 and at most 2";
    index = value.value();
    return {};
}

// The columns of --index or --wavelength, each named by its text.
std::string readColumns(const Given& given, Options& options) {
    const bool wavelength = given.wavelength.has_value();
    const std::string& list = wavelength ? *given.wavelength : *given.index;
    const numbers::NumberModelScope numberModel;
    for (const std::string& item : listItems(list, itemSeparator(options))) {
        long double index = 0;
        const std::string problem = readIndex(numberModel, item, wavelength, options, index);
        if (!problem.empty())
            return problem;
        options.columns.push_back({item, index});
    }
    options.columnsOption = wavelength ? "--wavelength" : "--index";
    return {};
}

// C of --temperature C, read with the separator: from kColdestWater to kWarmestWater.
std::string readTemperature(const std::string& text, Options& options) {
    const numbers::NumberModelScope numberModel;
    numbers::Extended celsius;
    try {
        celsius = numbers::RealFromText(numberModel, text, options.separator);
    } catch (const numbers::EConvertError& problem) {
        return std::string("--temperature: ") + problem.what();
    }
    if (!(celsius.value() >= water::kColdestWater && celsius.value() <= water::kWarmestWater))
        return "--temperature " + text + ": water's index is known from " +
               std::to_string(static_cast<int>(water::kColdestWater)) + " to " +
               std::to_string(static_cast<int>(water::kWarmestWater)) + " degrees C";
    options.temperature = celsius.value();
    return {};
}

// N of --bundle N, at most kMostSweepRows.
std::string readBundle(const std::string& text, Options& options) {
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
std::string readBinWidth(const std::string& text, Options& options) {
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

// --sweep and --rainbow stand instead of the single pass and draw no picture, so the options
// of the pass and its picture are mistakes with them.
std::string checkSweepOrSearch(const Given& given, Options& options) {
    if (options.points && options.pngToStandardOutput())
        return "--points writes to standard output, which --png - holds for the picture";
    if (given.sweep && given.rainbow)
        return twoModes(Mode::Sweep, Mode::Rainbow);
    if (given.degrees && options.mode != Mode::Sweep)
        return "--degrees belongs to --sweep";
    if (options.mode != Mode::Sweep && options.mode != Mode::Rainbow)
        return {};
    if (const char* const option = pictureOptionGiven(given))
        return std::string(option) + " belongs to the single pass, which " +
               modeOption(options.mode) + " stands instead of";
    return options.mode == Mode::Sweep ? readSweep(*given.sweep, options) : std::string();
}

// What the modes that trace more than the single pass may be given, and what not.
std::string checkModeOptions(const Given& given, Mode mode) {
    const bool byIndex = given.index || given.wavelength;
    const char* const indexOption = given.index ? "--index" : "--wavelength";
    if (mode == Mode::Pass || mode == Mode::Bundle) {
        if (byIndex)
            return std::string(indexOption) + " belongs to --sweep, --rainbow and --histogram";
        if (given.angle && mode == Mode::Bundle)
            return "--angle belongs to the single pass; a bundle enters at every height";
    }
    if (mode == Mode::Pass && given.orders)
        return "--order belongs to --sweep, --rainbow, --bundle and --histogram";
    if (given.jobs && mode != Mode::Sweep && mode != Mode::Histogram)
        return "--jobs belongs to --sweep and --histogram";
    if (given.orders && given.orders->size() > 1 && mode != Mode::Histogram) {
        std::string list;
        for (const int order : *given.orders)
            list.append(list.empty() ? "" : ",").append(std::to_string(order));
        return "--order " + list + ": " + modeOption(mode) +
               " takes one order; --histogram sums orders";
    }
    if (mode == Mode::Histogram) {
        if (const char* const option = pictureOptionGiven(given))
            return std::string(option) + " belongs to a picture, which --histogram draws none of";
    } else {
        if (given.polarisation)
            return "--polarisation belongs to --histogram";
        if (given.sphere)
            return "--sphere belongs to --histogram";
    }
    return {};
}

// --order, --index, --wavelength, --temperature, --jobs, --bundle and --histogram, once every
// option is read.
std::string checkTracedColumns(const Given& given, const std::vector<Mode>& modes,
                               Options& options) {
    if (modes.size() > 1)
        return twoModes(modes[0], modes[1]);
    const bool anyBand =
        std::find(options.ticked.begin(), options.ticked.end(), true) != options.ticked.end();
    const bool byIndex = given.index || given.wavelength;
    if (given.index && given.wavelength)
        return "--index and --wavelength both name the indices; give one of them";
    if (byIndex && anyBand)
        return std::string(given.index ? "--index" : "--wavelength") +
               " stands in place of --bands; give one of them";
    std::string problem = checkModeOptions(given, options.mode);
    if (problem.empty() && given.temperature)
        problem = given.wavelength ? readTemperature(*given.temperature, options)
                                   : "--temperature belongs to --wavelength";
    if (problem.empty() && given.bundle)
        problem = readBundle(*given.bundle, options);
    if (problem.empty() && given.histogram)
        problem = readBinWidth(*given.histogram, options);
    if (!problem.empty())
        return problem;
    options.jobs = given.jobs.value_or(platform::processorCount());
    if (byIndex)
        return readColumns(given, options);
    // A table or a search of nothing would end at once, silently, as if it had been done.
    const bool tabled = options.mode == Mode::Sweep || options.mode == Mode::Rainbow ||
                        options.mode == Mode::Histogram;
    if (tabled && !anyBand)
        return modeOption(options.mode) +
               " wants bands or indices to trace; give --bands, --index or --wavelength";
    return {};
}

// A number of a wave mode's option, read in the C locale's notation; false if it is none.
bool readNumber(std::string_view text, double& value) {
    const std::from_chars_result end =
        std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && end.ec == std::errc() && end.ptr == text.data() + text.size() &&
           std::isfinite(value);
}

// The options given that belong to the ray modes: none of them belongs to a wave mode.
std::string rayOptionGiven(const Given& given, Mode mode) {
    const bool indexTaken = mode == Mode::MieEfficiencies;
    const bool wavelengthTaken = mode == Mode::Scatter;
    const bool pictureTaken = mode == Mode::LeeDiagram;
    const bool anyBand =
        std::find(given.ticked.begin(), given.ticked.end(), true) != given.ticked.end();
    const std::pair<bool, const char*> rayOptions[] = {
        {given.size && !pictureTaken, "--size"},
        {given.radius.has_value(), "--radius"},
        {given.angle.has_value(), "--angle"},
        {anyBand, "--bands"},
        {given.separator.has_value(), "--separator"},
        {given.points, "--points"},
        {given.png && !pictureTaken, "--png"},
        {given.degrees, "--degrees"},
        {given.orders.has_value(), "--order"},
        {given.index && !indexTaken, "--index"},
        {given.wavelength && !wavelengthTaken, "--wavelength"},
        {given.temperature && !wavelengthTaken, "--temperature"}};
    for (const auto& [isGiven, name] : rayOptions)
        if (isGiven)
            return name;
    return {};
}

// --scatter's drop and angles.
std::string readScatter(const Given& given, Options& options) {
    if (!given.wavelength || !given.dropRadius)
        return "--scatter wants --wavelength NM and --drop-radius UM";
    if (given.sizeParameter)
        return "--size-parameter belongs to --mie-efficiencies";
    if (!readNumber(*given.wavelength, options.wavelength))
        return "--wavelength wants one wavelength in nm, such as 550";
    if (given.temperature)
        if (const std::string problem = readTemperature(*given.temperature, options);
            !problem.empty())
            return problem;
    const numbers::NumberModelScope numberModel;
    long double index = 0;
    if (const std::string problem =
            readWaterIndex(numberModel, *given.wavelength, numbers::Extended(options.wavelength),
                           options.temperature, index);
        !problem.empty())
        return problem;
    options.waterIndex = static_cast<double>(index);
    if (!readNumber(*given.dropRadius, options.dropRadius) || !(options.dropRadius > 0))
        return "--drop-radius wants a radius in µm greater than 0, such as 500";
    const double x = passes::ScatterSizeParameter(options.dropRadius, options.wavelength);
    if (!(x >= waves::kLeastSizeParameter && x <= waves::kGreatestSizeParameter))
        return "--drop-radius " + *given.dropRadius + " at " + *given.wavelength +
               " nm: the size parameter 2πr/λ would be " + std::to_string(x) +
               ", and the Mie code holds it from 0.001 to 25000";
    const std::string from = given.from.value_or("30");
    const std::string to = given.to.value_or("60");
    const std::string step = given.step.value_or("0.01");
    try {
        options.scatterAngles.emplace(from, to, step, '.');
    } catch (const numbers::DecimalStepsError& problem) {
        return std::string("--from, --to, --step: ") + problem.what();
    }
    double first = 0, last = 0;
    if (!readNumber(from, first) ||
        !readNumber(options.scatterAngles->text(options.scatterAngles->count() - 1), last) ||
        std::min(first, last) < 0 || std::max(first, last) > 180)
        return "--from and --to are angles from the antisolar point, from 0 to 180 degrees";
    if (options.scatterAngles->count() > kMostScatterRows)
        return "--from " + from + " --to " + to + " --step " + step + " makes " +
               std::to_string(options.scatterAngles->count()) +
               " rows, more than the 10^7 a scatter table may have; take a larger --step";
    options.jobs = given.jobs.value_or(platform::processorCount());
    return {};
}

// --lee-diagram's picture: --png FILE and, if given, --size within the picture's bounds.
std::string readLeeDiagram(const Given& given, Options& options) {
    if (!given.png)
        return "--lee-diagram draws a picture; give --png FILE";
    options.pngPath = given.png;
    options.width = given.size ? given.size->width : kLeeWidth;
    options.height = given.size ? given.size->height : kLeeHeight;
    if (options.width < kLeastLeeWidth || options.height < kLeastLeeHeight ||
        options.width > kMostLeeSide || options.height > kMostLeeSide)
        return "--size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
               ": Lee's diagram is from " + std::to_string(kLeastLeeWidth) + "x" +
               std::to_string(kLeastLeeHeight) + " to " + std::to_string(kMostLeeSide) + "x" +
               std::to_string(kMostLeeSide) + " pixels";
    options.jobs = given.jobs.value_or(platform::processorCount());
    return {};
}

std::string waveOptionGiven(const Given& given);

// --mie-efficiencies' sphere: --index N or N-Ki and --size-parameter X.
std::string readMieEfficiencies(const Given& given, Options& options) {
    if (!given.index || !given.sizeParameter)
        return "--mie-efficiencies wants --index N[-Ki] and --size-parameter X";
    if (given.jobs)
        return "--jobs belongs to --sweep, --histogram and --scatter";
    const std::string& text = *given.index;
    const std::size_t minus = text.find('-', 1);
    options.mieIndex.absorption = 0;
    const bool complex = minus != std::string::npos;
    if (!readNumber(std::string_view(text).substr(0, minus), options.mieIndex.real) ||
        (complex && (text.back() != 'i' ||
                     !readNumber(std::string_view(text).substr(minus + 1, text.size() - minus - 2),
                                 options.mieIndex.absorption))))
        return "--index wants N or N-Ki, such as 1.33-0.00001i or 0.75; not '" + text + "'";
    if (!readNumber(*given.sizeParameter, options.sizeParameter))
        return "--size-parameter wants a number, such as 100";
    try {
        waves::CheckMieRange(options.mieIndex, options.sizeParameter);
    } catch (const waves::MieOutOfRange& problem) {
        std::string reason = problem.what();
        reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
        return "--mie-efficiencies: " + reason;
    }
    return {};
}

// A wave mode's options; what belongs only to the other modes is a mistake with it.
std::string readWaveMode(const Given& given, Options& options) {
    if (const std::string option = rayOptionGiven(given, options.mode); !option.empty())
        return option + " does not belong to " + modeOption(options.mode);
    if (options.mode == Mode::Scatter)
        return readScatter(given, options);
    if (options.mode == Mode::MieEfficiencies) {
        for (const auto& [isGiven, name] :
             {std::pair{given.dropRadius.has_value(), "--drop-radius"},
              std::pair{given.from.has_value(), "--from"}, std::pair{given.to.has_value(), "--to"},
              std::pair{given.step.has_value(), "--step"}})
            if (isGiven)
                return std::string(name) + " belongs to --scatter";
        return readMieEfficiencies(given, options);
    }
    if (const std::string problem = waveOptionGiven(given); !problem.empty())
        return problem;
    return readLeeDiagram(given, options);
}

// The options of the wave modes given to another mode.
std::string waveOptionGiven(const Given& given) {
    const std::pair<bool, const char*> waveOptions[] = {
        {given.dropRadius.has_value(), "--drop-radius belongs to --scatter"},
        {given.from.has_value(), "--from belongs to --scatter"},
        {given.to.has_value(), "--to belongs to --scatter"},
        {given.step.has_value(), "--step belongs to --scatter"},
        {given.sizeParameter.has_value(), "--size-parameter belongs to --mie-efficiencies"}};
    for (const auto& [isGiven, problem] : waveOptions)
        if (isGiven)
            return problem;
    return {};
}

// The options as a whole; the reason they cannot be done together, or empty.
std::string readGiven(const Given& given, Options& options) {
    const std::vector<Mode> modes = modesAsked(given);
    options.mode = modes.empty() ? Mode::Pass : modes.front();
    if (given.scatter || given.mieEfficiencies || given.leeDiagram) {
        if (modes.size() > 1)
            return twoModes(modes[0], modes[1]);
        return readWaveMode(given, options);
    }
    if (const std::string problem = waveOptionGiven(given); !problem.empty())
        return problem;
    if (options.mode != Mode::Histogram && given.orders &&
        std::count(given.orders->begin(), given.orders->end(), optics::kReflectedOffDrop) > 0)
        return notAnOrder(std::to_string(optics::kReflectedOffDrop));
    if (given.size) {
        options.width = given.size->width;
        options.height = given.size->height;
    }
    options.radius = given.radius.value_or(options.radius);
    options.angle = given.angle.value_or(options.angle);
    options.ticked = given.ticked;
    options.separator = given.separator.value_or(options.separator);
    options.points = given.points;
    options.pngPath = given.png;
    options.degrees = given.degrees;
    options.orders = given.orders.value_or(options.orders);
    options.polarisation = given.polarisation.value_or(options.polarisation);
    options.weighting = given.sphere ? optics::Weighting::Sphere : optics::Weighting::Slice;
    std::string problem = checkSweepOrSearch(given, options);
    return problem.empty() ? checkTracedColumns(given, modes, options) : problem;
}

// Takes the argument at `at` and its value, if it wants one; moves `at` past them.
std::string takeArgument(const std::vector<std::string_view>& arguments, std::size_t& at,
                         Given& given) {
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
        return option->apply({}, given);
    }
    if (equals != std::string_view::npos)
        return option->apply(argument.substr(equals + 1), given);
    if (at == arguments.size())
        return std::string(name) + " wants a value";
    return option->apply(arguments[at++], given);
}

} // namespace

CommandLine parseCommandLine(const std::vector<std::string_view>& arguments) {
    CommandLine line;
    Given given;
    for (std::size_t at = 0; at < arguments.size();) {
        line.usageError = takeArgument(arguments, at, given);
        line.action = given.action;
        if (!line.usageError.empty() || line.action != CommandLine::Action::Run)
            return line;
    }
    line.usageError = readGiven(given, line.options);
    return line;
}

} // namespace render

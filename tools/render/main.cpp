// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// iridella-render: the recompute pass without the window, for figures, numbers and checks.
//
// It stands in for the window: the texts, ticks and picture size come from the command line,
// the value labels go to standard output, a failure's message to standard error.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "iridella_version.h"
#include "optics/band_table.h"
#include "optics/rainbow_ray.h"
#include "numbers/text_conversion.h"
#include "passes/command_passes.h"
#include "passes/decimal_steps.h"
#include "passes/exit_angle_table.h"
#include "passes/headless_form.h"
#include "png_writer.h"

namespace {

constexpr const char* kUsage =
    "Usage: iridella-render [OPTION]...\n"
    "Traces the ticked colour bands of the primary rainbow through a drop, as the Iridella\n"
    "window does when Start is pressed, and prints each traced band's exit angle in radians.\n"
    "With --sweep it prints a table of exit angles over many angles of incidence instead, and\n"
    "with --rainbow each band's rainbow ray.\n"
    "\n"
    "Options:\n"
    "  --size WxH       picture size in pixels (default 560x536)\n"
    "  --radius TEXT    drop radius text, read as the window reads it (default 150)\n"
    "  --angle TEXT     angle of incidence text in degrees (default 60)\n"
    "  --bands LIST     comma-separated band keys (Rosso,Arancio,Giallo,Verde,Blu,Indaco,Viola)\n"
    "                   or 'all' (default: none)\n"
    "  --separator C    the decimal separator, one character (default .)\n"
    "  --points         before each band's line, one line '<key> <stroke 1-7> <x> <y>' for\n"
    "                   every point it plots, in drop coordinates, inside the picture or not\n"
    "  --png FILE       write the picture as it stands at the end, or at a failure, as an\n"
    "                   8-bit RGB PNG whose text chunks record the inputs and the values;\n"
    "                   '-' writes it to standard output instead of the value lines\n"
    "  --sweep FROM:TO:STEP\n"
    "                   instead of one pass, a CSV table of the ticked bands' exit angles\n"
    "                   for the angles of incidence from FROM to TO in steps of STEP\n"
    "                   (degrees, written with the separator), as below\n"
    "  --degrees        with --sweep, the exit angles in degrees instead of radians\n"
    "  --rainbow        instead of one pass, each ticked band's rainbow ray, as below\n"
    "  -h, --help       show this text\n"
    "  --version        show the version\n"
    "\n"
    "Every option that takes a value takes it as the next argument or after '=', as in\n"
    "--angle=60. --sweep and --rainbow take --bands, --radius and --separator; --size,\n"
    "--angle, --points and --png belong to the single pass.\n"
    "\n"
    "Standard output: '<key> <exit angle>' per traced band, in table order.\n"
    "\n"
    "The sweep's table (CSV, RFC 4180) has the header row 'angle,<band keys>' and one row per\n"
    "angle: its text, then for each ticked band the value text that a pass at that angle\n"
    "writes on the window's start-up picture, or the message of the failure that ends it,\n"
    "quoted. The angles are stepped in decimal arithmetic and written without exponent or\n"
    "trailing zeros: 0:1:0.1 gives 0, 0.1, 0.2, ..., 0.9, 1. TO is the last angle where a step\n"
    "lands on it. With the separator ',' every field holding a comma is quoted. Rows end in\n"
    "CR LF. The exit angles from 0 to 90 degrees in steps of 0.5, for all bands:\n"
    "  iridella-render --sweep 0:90:0.5 --bands all > exit-angles.csv\n"
    "\n"
    "The rainbow ray of a band is the ray whose exit angle is largest: near its angle of\n"
    "incidence many rays leave the drop together and the bow is bright. --rainbow finds it\n"
    "on a grid of 1e-9 degrees, for the radius given, and prints '<key> <angle of incidence>\n"
    "<exit angle> <bow angle>' per ticked band: the angle in degrees, the largest exit angle\n"
    "in radians, and the bow's angle in degrees, twice that exit angle, with 15 significant\n"
    "digits and the separator:\n"
    "  iridella-render --rainbow --bands Rosso\n"
    "  Rosso 59.549345489 0.370243015048904 42.4267243130017\n"
    "\n"
    "Exit status:\n"
    "  0  the pass completes, the table or the rainbow rays are written\n"
    "  1  the pass or the search for a rainbow ray fails, or the radius does not read; the\n"
    "     message is on standard error\n"
    "  2  the arguments are unusable\n"
    "  3  the PNG file or standard output cannot be written\n";

constexpr std::string_view kStandardOutput = "-";

struct Options {
    std::int32_t width = 560;
    std::int32_t height = 536;
    std::string radius = "150";
    std::string angle = "60";
    std::array<bool, optics::kBandCount> ticked{};
    char separator = '.';
    bool points = false;
    std::optional<std::string> pngPath;
    bool sizeGiven = false;
    bool angleGiven = false;
    std::optional<std::string> sweep; // FROM:TO:STEP
    bool degrees = false;
    bool rainbow = false;

    bool pngToStandardOutput() const { return pngPath && *pngPath == kStandardOutput; }
};

[[noreturn]] void usageError(const std::string& problem) {
    std::fprintf(stderr, "iridella-render: %s\n%s", problem.c_str(), kUsage);
    std::exit(2);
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

void parseSize(std::string_view text, Options& options) {
    const auto x = text.find('x');
    if (x == std::string_view::npos)
        usageError("--size wants WxH, such as 560x536");
    const auto width = parseDimension(text.substr(0, x));
    const auto height = parseDimension(text.substr(x + 1));
    if (!width || !height)
        usageError("--size wants WxH with two whole numbers, such as 560x536");
    options.width = *width;
    options.height = *height;
}

void parseBands(std::string_view list, Options& options) {
    if (list == "all") {
        options.ticked.fill(true);
        return;
    }
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        const std::string_view key = list.substr(start, end - start);
        bool known = false;
        for (std::size_t band = 0; band < optics::kBandCount; ++band)
            if (optics::kBandTable[band].key == key) {
                options.ticked[band] = true;
                known = true;
            }
        if (!known)
            usageError("unknown band '" + std::string(key) +
                       "'; the bands are Rosso,Arancio,Giallo,Verde,Blu,Indaco,Viola");
        start = end + 1;
    }
}

// The first failure to write standard output, kept since the stream forgets why once its
// buffer is dropped; empty while everything has reached it.
std::string& standardOutputProblem() {
    static std::string problem;
    return problem;
}

// Keeps the reason of a write to standard output that has just failed, unless one is kept.
void noteStandardOutputProblem() {
    if (standardOutputProblem().empty())
        standardOutputProblem() = errno != 0 ? std::strerror(errno) : "write error";
}

// Flushes standard output; the problem, if any.
const std::string& flushStandardOutput() {
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        noteStandardOutputProblem();
    return standardOutputProblem();
}

// The exit status once what the program wrote has reached standard output; if it has not, 3,
// with the reason on standard error.
int statusWhenWritten(int status) {
    if (const std::string& problem = flushStandardOutput(); !problem.empty()) {
        std::fprintf(stderr, "iridella-render: cannot write to standard output: %s\n",
                     problem.c_str());
        return 3;
    }
    return status;
}

// The options without a value; false when the argument is none of them.
bool takeFlag(std::string_view name, bool valueGiven, Options& options) {
    bool* const flag = name == "--points"    ? &options.points
                       : name == "--degrees" ? &options.degrees
                       : name == "--rainbow" ? &options.rainbow
                                             : nullptr;
    const bool help = name == "--help" || name == "-h";
    const bool version = name == "--version";
    if (!flag && !help && !version)
        return false;
    if (valueGiven)
        usageError(std::string(name) + " takes no value");
    if (help) {
        std::fputs(kUsage, stdout);
        std::exit(statusWhenWritten(0));
    }
    if (version) {
        std::printf("iridella-render %s\n%s", iridella::kVersion, iridella::kVersionNotice);
        std::exit(statusWhenWritten(0));
    }
    *flag = true;
    return true;
}

// The options with a value; false when the argument is none of them.
bool takeValue(std::string_view name, const std::string& value, Options& options) {
    if (name == "--size") {
        parseSize(value, options);
        options.sizeGiven = true;
    } else if (name == "--radius") {
        options.radius = value;
    } else if (name == "--angle") {
        options.angle = value;
        options.angleGiven = true;
    } else if (name == "--sweep") {
        options.sweep = value;
    } else if (name == "--bands")
        parseBands(value, options);
    else if (name == "--separator") {
        if (value.size() != 1)
            usageError("--separator wants one character");
        options.separator = value[0];
    } else if (name == "--png") {
        options.pngPath = value;
    } else {
        return false;
    }
    return true;
}

// --sweep and --rainbow stand instead of the single pass and draw no picture, so the options
// of the pass and its picture are mistakes with them.
void checkMode(const Options& options) {
    if (options.sweep && options.rainbow)
        usageError("--sweep and --rainbow are two modes; give one of them");
    if (options.degrees && !options.sweep)
        usageError("--degrees belongs to --sweep");
    if (!options.sweep && !options.rainbow)
        return;
    const std::string mode = options.sweep ? "--sweep" : "--rainbow";
    const std::pair<bool, const char*> passOptions[] = {{options.sizeGiven, "--size"},
                                                        {options.angleGiven, "--angle"},
                                                        {options.points, "--points"},
                                                        {options.pngPath.has_value(), "--png"}};
    for (const auto& [given, name] : passOptions)
        if (given)
            usageError(std::string(name) + " belongs to the single pass, which " + mode +
                       " stands instead of");
}

Options parseArguments(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // "--name=value" is "--name value" in one argument.
        const std::size_t equals =
            arg.substr(0, 2) == "--" ? arg.find('=') : std::string_view::npos;
        const std::string_view name = arg.substr(0, equals);
        if (takeFlag(name, equals != std::string_view::npos, options))
            continue;
        std::string value;
        if (equals != std::string_view::npos)
            value = arg.substr(equals + 1);
        else if (i + 1 < argc)
            value = argv[++i];
        else
            usageError(arg.substr(0, 2) == "--" ? std::string(arg) + " wants a value"
                                                : "unknown argument '" + std::string(arg) + "'");
        if (!takeValue(name, value, options))
            usageError("unknown argument '" + std::string(name) + "'");
    }
    if (options.points && options.pngToStandardOutput())
        usageError("--points writes to standard output, which --png - holds for the picture");
    checkMode(options);
    return options;
}

// Prints each plotted point of one band as it comes.
class PointPrinter final : public optics::PlotObserver {
  public:
    explicit PointPrinter(std::string_view key) : key_(key) {}
    void plotted(optics::Stroke stroke, std::int32_t x, std::int32_t y) override {
        std::printf("%.*s %d %d %d\n", static_cast<int>(key_.size()), key_.data(),
                    static_cast<int>(stroke), x, y);
    }

  private:
    std::string_view key_;
};

// The form with the options' texts, ticks and picture size. It prints each value label as the
// pass writes it and, with --points, each band's points before them.
class ConsoleForm final : public passes::HeadlessForm {
  public:
    explicit ConsoleForm(const Options& options) : HeadlessForm(options.width, options.height) {
        radius = options.radius;
        angle = options.angle;
        ticked = options.ticked;
        separator = options.separator;
        // With the PNG on standard output the values go into its text chunks only.
        if (!options.pngToStandardOutput())
            valueLabelWritten = [](std::size_t band, const std::string& text) {
                const std::string_view key = optics::kBandTable[band].key;
                std::printf("%.*s %s\n", static_cast<int>(key.size()), key.data(), text.c_str());
            };
        for (std::size_t band = 0; band < optics::kBandCount; ++band)
            printers_.emplace_back(optics::kBandTable[band].key);
        if (options.points)
            for (std::size_t band = 0; band < optics::kBandCount; ++band)
                observers[band] = &printers_[band];
    }
    ConsoleForm(const ConsoleForm&) = delete;
    ConsoleForm& operator=(const ConsoleForm&) = delete;

    // The value text each band was given, if the pass traced it.
    std::optional<std::string> value(std::size_t band) const {
        if (!captionVisible[band])
            return std::nullopt;
        return valueText[band];
    }

  private:
    std::vector<PointPrinter> printers_;
};

// What the PNG records besides its pixels: how it was made and what the pass printed.
std::vector<render::PngText> pictureTexts(const Options& options, const ConsoleForm& form) {
    std::string bands;
    for (std::size_t band = 0; band < optics::kBandCount; ++band)
        if (options.ticked[band])
            bands.append(bands.empty() ? "" : ",").append(optics::kBandTable[band].key);
    std::vector<render::PngText> texts{
        {"Software", std::string("iridella-render ") + iridella::kVersion},
        {"Angle", options.angle},
        {"Radius", options.radius},
        {"Bands", bands},
        {"Size", std::to_string(options.width) + "x" + std::to_string(options.height)},
        {"Decimal separator", std::string(1, options.separator)},
    };
    for (std::size_t band = 0; band < optics::kBandCount; ++band)
        if (form.value(band))
            texts.push_back(
                {"Exit angle " + std::string(optics::kBandTable[band].key), *form.value(band)});
    return texts;
}

// The failure's message on standard error, after whatever standard output holds so far.
void reportFailure(const std::exception& failure) {
    flushStandardOutput();
    std::fprintf(stderr, "%s\n", failure.what());
}

// A failure that ends a mode.
int failed(const std::exception& failure) {
    reportFailure(failure);
    return statusWhenWritten(1);
}

// The table of exit angles over FROM:TO:STEP.
int runSweep(const Options& options) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t colon = options.sweep->find(':', start);
        parts.push_back(options.sweep->substr(start, colon - start));
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    if (parts.size() != 3)
        usageError("--sweep wants FROM:TO:STEP, such as 0:90:0.5");
    std::optional<passes::DecimalSteps> angles;
    try {
        angles.emplace(parts[0], parts[1], parts[2], options.separator);
    } catch (const passes::DecimalStepsError& problem) {
        usageError(std::string("--sweep: ") + problem.what());
    }
    passes::ExitAngleTableSettings settings;
    settings.radius = options.radius;
    settings.ticked = options.ticked;
    settings.separator = options.separator;
    settings.degrees = options.degrees;
    // Thrown to stop the table once standard output has failed.
    struct OutputFailed {};
    try {
        passes::WriteExitAngleTable(*angles, settings, [](std::string_view piece) {
            errno = 0;
            if (std::fwrite(piece.data(), 1, piece.size(), stdout) != piece.size()) {
                noteStandardOutputProblem();
                throw OutputFailed{};
            }
        });
    } catch (const OutputFailed&) {
        // The status tells.
    } catch (const std::exception& failure) {
        return failed(failure);
    }
    return statusWhenWritten(0);
}

// Each ticked band's rainbow ray: its angle of incidence, its exit angle and the bow's angle.
int runRainbow(const Options& options) {
    try {
        const numbers::NumberModelScope numberModel;
        const std::int32_t dropRadius = numbers::IntFromText(options.radius);
        for (std::size_t band = 0; band < optics::kBandCount; ++band) {
            if (!options.ticked[band])
                continue;
            const optics::Band& row = optics::kBandTable[band];
            const optics::RainbowRayAngles ray =
                optics::RainbowRay(numberModel, numbers::Extended(row.relativeIndex()), dropRadius);
            std::printf("%.*s %s %s %s\n", static_cast<int>(row.key.size()), row.key.data(),
                        numbers::RealToText(ray.incidenceAngle, options.separator).c_str(),
                        numbers::RealToText(ray.exitAngle, options.separator).c_str(),
                        numbers::RealToText(ray.bowAngle(), options.separator).c_str());
        }
    } catch (const std::exception& failure) {
        return failed(failure);
    }
    return statusWhenWritten(0);
}

// The recompute pass, its value lines and, if asked for, its picture.
int runPass(const Options& options) {
    ConsoleForm form(options);
    int status = 0;
    try {
        passes::BitBtnStartClick(form);
    } catch (const std::exception& failure) {
        reportFailure(failure);
        status = 1;
    }
    flushStandardOutput();
    if (options.pngPath && form.image().picture()) {
        const raster::Picture& picture = *form.image().picture();
        const auto texts = pictureTexts(options, form);
        const std::string problem = options.pngToStandardOutput()
                                        ? render::writePng(picture, stdout, texts)
                                        : render::writePng(picture, *options.pngPath, texts);
        if (!problem.empty()) {
            const std::string where = options.pngToStandardOutput()
                                          ? std::string("to standard output")
                                          : "'" + *options.pngPath + "'";
            std::fprintf(stderr, "iridella-render: cannot write %s: %s\n", where.c_str(),
                         problem.c_str());
            return 3;
        }
    }
    return statusWhenWritten(status);
}

} // namespace

int main(int argc, char** argv) {
    const Options options = parseArguments(argc, argv);
    if (options.sweep)
        return runSweep(options);
    if (options.rainbow)
        return runRainbow(options);
    return runPass(options);
}

// iridella-render: the recompute pass without the window, for figures, numbers and checks.
//
// It stands in for the window: the texts, ticks and picture size come from the command line,
// the value labels go to standard output, a failure's message to standard error.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "optics/band_table.h"
#include "passes/command_passes.h"
#include "passes/headless_form.h"
#include "png_writer.h"

namespace {

constexpr const char* kUsage =
    "Usage: iridella-render [--size WxH] [--radius TEXT] [--angle TEXT] [--bands LIST]\n"
    "                       [--separator C] [--points] [--png FILE]\n"
    "\n"
    "Traces the ticked colour bands of the primary rainbow through a drop, as the Iridella\n"
    "window does when Start is pressed, and prints each traced band's exit angle in radians.\n"
    "\n"
    "  --size WxH       picture size in pixels (default 560x536)\n"
    "  --radius TEXT    drop radius text, read as the window reads it (default 150)\n"
    "  --angle TEXT     angle of incidence text in degrees (default 60)\n"
    "  --bands LIST     comma-separated band keys (Rosso,Arancio,Giallo,Verde,Blu,Indaco,Viola)\n"
    "                   or 'all' (default: none)\n"
    "  --separator C    the decimal separator, one character (default .)\n"
    "  --points         before each band's line, one line '<key> <stroke 1-7> <x> <y>' for\n"
    "                   every point it plots, in drop coordinates, inside the picture or not\n"
    "  --png FILE       write the picture as it stands at the end, or at a failure\n"
    "  --help           show this text\n"
    "\n"
    "Standard output: '<key> <exit angle>' per traced band, in table order.\n"
    "Exit status: 0 when the pass completes; 1 when it fails, with its message on standard\n"
    "error; 2 for unusable arguments; 3 when the PNG file cannot be written.\n";

struct Options {
    std::int32_t width = 560;
    std::int32_t height = 536;
    std::string radius = "150";
    std::string angle = "60";
    std::array<bool, optics::kBandCount> ticked{};
    char separator = '.';
    bool points = false;
    std::optional<std::string> pngPath;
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

Options parseArguments(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        }
        if (arg == "--points") {
            options.points = true;
            continue;
        }
        if (i + 1 >= argc)
            usageError(arg.substr(0, 2) == "--" ? std::string(arg) + " wants a value"
                                                : "unknown argument '" + std::string(arg) + "'");
        const std::string value = argv[++i];
        if (arg == "--size")
            parseSize(value, options);
        else if (arg == "--radius")
            options.radius = value;
        else if (arg == "--angle")
            options.angle = value;
        else if (arg == "--bands")
            parseBands(value, options);
        else if (arg == "--separator") {
            if (value.size() != 1)
                usageError("--separator wants one character");
            options.separator = value[0];
        } else if (arg == "--png")
            options.pngPath = value;
        else
            usageError("unknown argument '" + std::string(arg) + "'");
    }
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
class ConsoleForm : public passes::HeadlessForm {
  public:
    explicit ConsoleForm(const Options& options) : HeadlessForm(options.width, options.height) {
        radius = options.radius;
        angle = options.angle;
        ticked = options.ticked;
        separator = options.separator;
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

  private:
    std::vector<PointPrinter> printers_;
};

} // namespace

int main(int argc, char** argv) {
    const Options options = parseArguments(argc, argv);
    ConsoleForm form(options);
    int status = 0;
    try {
        passes::BitBtnStartClick(form);
    } catch (const std::exception& failure) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", failure.what());
        status = 1;
    }
    std::fflush(stdout);
    if (options.pngPath && form.image().picture()) {
        const std::string problem = render::writePng(*form.image().picture(), *options.pngPath);
        if (!problem.empty()) {
            std::fprintf(stderr, "iridella-render: cannot write '%s': %s\n",
                         options.pngPath->c_str(), problem.c_str());
            return 3;
        }
    }
    return status;
}

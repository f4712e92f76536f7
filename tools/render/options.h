// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// iridella-render's command line: what it asks for, or the one-line reason it cannot be done.
// Nothing here writes or exits; main() answers.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/decimal_steps.h"
#include "optics/band_table.h"
#include "optics/bundle.h"
#include "passes/exit_angle_table.h"
#include "passes/start_up.h"
#include "waves/mie.h"

namespace render {

// The most threads --jobs may ask for.
inline constexpr unsigned kMostJobs = 1024;

// A sweep writes no more rows than this: past it, a table would take hours and terabytes.
inline constexpr std::uint64_t kMostSweepRows = 1'000'000'000;

inline constexpr std::string_view kStandardOutput = "-";

// What iridella-render does, decided once from the options that ask for one.
enum class Mode {
    Pass,            // the recompute pass, its value lines and, if asked for, its picture
    Sweep,           // --sweep: the table of exit angles
    Rainbow,         // --rainbow: each column's rainbow ray
    Bundle,          // --bundle alone: the bundle of parallel rays, drawn
    Histogram,       // --histogram: where a drop's light leaves it, counted with --bundle
    Scatter,         // --scatter: a drop's light around the bows by Mie and by Airy
    MieEfficiencies, // --mie-efficiencies: Qext, Qsca and g of a sphere
    LeeDiagram,      // --lee-diagram: the colours of drops of every size near the bow, drawn
};

// Lee's diagram's picture: at least room for its axes and a diagram of 100 × 100 pixels, and no
// larger than a screen shows.
inline constexpr std::int32_t kLeastLeeWidth = 190;
inline constexpr std::int32_t kLeastLeeHeight = 186;
inline constexpr std::int32_t kMostLeeSide = 8192;
inline constexpr std::int32_t kLeeWidth = 900;
inline constexpr std::int32_t kLeeHeight = 640;

// A scatter table writes no more rows than this: each costs some x terms of the Mie series.
inline constexpr std::uint64_t kMostScatterRows = 10'000'000;

// The options once read as a whole. Every value is the window's at start-up unless given.
struct Options {
    Mode mode = Mode::Pass;
    std::int32_t width = passes::kStartUpPictureWidth;
    std::int32_t height = passes::kStartUpPictureHeight;
    std::string radius{passes::kStartUpRadiusText};
    std::string angle{passes::kStartUpAngleText};
    std::array<bool, optics::kBandCount> ticked{};
    char separator = '.';
    bool points = false;
    std::optional<std::string> pngPath;
    // Mode::Sweep's angles, and whether its table gives them in degrees.
    std::optional<numbers::DecimalSteps> sweep;
    bool degrees = false;
    // The rays' internal reflections (1 … kMaxOrder); more than one, and 0 for the light
    // reflected off the drop, only for Mode::Histogram.
    std::vector<int> orders{1};
    // --index or --wavelength: in place of the ticked bands when not empty, each index with its
    // text as its name.
    std::vector<passes::TableColumn> columns;
    std::string_view columnsOption; // "--index" or "--wavelength", where `columns` is not empty
    // --temperature, in degrees Celsius: --wavelength's water at it by IAPWS R9-97; without it,
    // Daimon and Masumura's fit for 20 °C.
    std::optional<long double> temperature;
    // Mode::Bundle's and Mode::Histogram's rays per column, and Mode::Histogram's bin width;
    // a histogram without rays integrates its light.
    std::uint64_t rayCount = 0;
    long double binWidth = 0; // degrees
    // Mode::Histogram's light: --polarisation, and --sphere.
    optics::Polarisation polarisation = optics::Polarisation::Unpolarised;
    optics::Weighting weighting = optics::Weighting::Slice;
    // The threads a sweep, a histogram or a scatter table is made on: --jobs, or every processor.
    unsigned jobs = 1;
    // Mode::Scatter's drop (radius in µm, vacuum wavelength in nm, water's index relative to air
    // there) and its angles from the antisolar point, in degrees.
    double dropRadius = 0;
    double wavelength = 0;
    double waterIndex = 0;
    std::optional<numbers::DecimalSteps> scatterAngles;
    // Mode::MieEfficiencies' sphere.
    waves::RelativeIndex mieIndex{};
    double sizeParameter = 0;

    // The columns a sweep or a search traces: `columns`, or the ticked bands.
    std::vector<passes::TableColumn> tracedColumns() const {
        return columns.empty() ? passes::BandColumns(ticked) : columns;
    }

    bool pngToStandardOutput() const { return pngPath && *pngPath == kStandardOutput; }
};

struct CommandLine {
    enum class Action { Run, Help, Version };
    Action action = Action::Run;
    Options options;
    // Why the arguments are unusable, as one line without the program's name; empty when they
    // are usable.
    std::string usageError;
};

// The arguments after the program's name. --help and --version answer as soon as they are
// read, whatever follows them; an argument before them that is unusable is the error.
CommandLine parseCommandLine(const std::vector<std::string_view>& arguments);

} // namespace render

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// iridella-render's command line read in process: argument lists and what they ask for, or the
// one line that says why they cannot be done.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/processor.h"
#include "tools/render/options.h"

namespace {

using render::CommandLine;
using render::parseCommandLine;

struct ErrorRow {
    const char* name;
    std::vector<std::string_view> arguments;
    const char* error;
};

TEST(RenderOptions, UnusableArgumentsSayWhy) {
    // The messages as a user is meant to read them, written out by hand.
    const ErrorRow rows[] = {
        {"unknown option last", {"--bands", "Rosso", "--bogus"}, "unknown option '--bogus'"},
        {"unknown option first", {"--bogus", "--bands", "Rosso"}, "unknown option '--bogus'"},
        {"no abbreviations", {"--ver"}, "unknown option '--ver'"},
        {"a longer name", {"--helpme"}, "unknown option '--helpme'"},
        {"unknown with a value", {"--frobnicate=1"}, "unknown option '--frobnicate'"},
        {"unknown short option", {"-x"}, "unknown option '-x'"},
        {"a short option with '='", {"-h=1"}, "unknown option '-h=1'"},
        {"a word", {"stray"}, "unexpected argument 'stray'"},
        {"a lone dash", {"-"}, "unexpected argument '-'"},
        {"value missing at the end", {"--angle"}, "--angle wants a value"},
        {"flag with a value", {"--points=yes"}, "--points takes no value"},
        {"help with a value", {"--help=1"}, "--help takes no value"},
        {"version with an empty value", {"--version="}, "--version takes no value"},
        {"size without x", {"--size", "560"}, "--size wants WxH, such as 560x536"},
        {"size with a sign",
         {"--size", "-5x5"},
         "--size wants WxH with two whole numbers, such as 560x536"},
        {"size past 32 bits",
         {"--size", "2147483648x1"},
         "--size wants WxH with two whole numbers, such as 560x536"},
        {"unknown band",
         {"--bands", "Rosa"},
         "unknown band 'Rosa'; the bands are Rosso, Arancio or Arancione, Giallo, Verde, Blu, "
         "Indaco, Viola"},
        {"empty band in a list",
         {"--bands", "Rosso,"},
         "unknown band ''; the bands are Rosso, Arancio or Arancione, Giallo, Verde, Blu, "
         "Indaco, Viola"},
        {"two-character separator", {"--separator", "ab"}, "--separator wants one character"},
        {"points and a PNG on standard output",
         {"--points", "--png", "-"},
         "--points writes to standard output, which --png - holds for the picture"},
        {"two modes",
         {"--sweep", "0:1:1", "--rainbow"},
         "--sweep and --rainbow are two modes; give one of them"},
        {"degrees alone", {"--degrees"}, "--degrees belongs to --sweep"},
        {"a pass option with the sweep",
         {"--sweep", "0:1:1", "--angle", "5"},
         "--angle belongs to the single pass, which --sweep stands instead of"},
        {"a pass option with the rainbow",
         {"--rainbow", "--png", "x.png"},
         "--png belongs to the single pass, which --rainbow stands instead of"},
        {"sweep of two parts", {"--sweep", "0:1"}, "--sweep wants FROM:TO:STEP, such as 0:90:0.5"},
        {"sweep of four parts",
         {"--sweep", "0:1:0.1:2"},
         "--sweep wants FROM:TO:STEP, such as 0:90:0.5"},
        {"sweep step zero", {"--sweep", "0:1:0"}, "--sweep: STEP must not be zero"},
        {"sweep read with the later separator",
         {"--sweep", "0.5:1:0.5", "--separator", ","},
         "--sweep: '0.5' is not a valid floating point value"},
        {"sweep past 10^9 rows",
         {"--sweep", "0:90:1e-9"},
         "--sweep 0:90:1e-9 makes 90000000001 rows, more than the 10^9 a table may have; take "
         "a larger STEP"},
        {"sweep one row past 10^9",
         {"--sweep", "0:1000000000:1"},
         "--sweep 0:1000000000:1 makes 1000000001 rows, more than the 10^9 a table may have; "
         "take a larger STEP"},
        {"an error before help", {"--bogus", "--help"}, "unknown option '--bogus'"},
        // The orders, the indices and the threads.
        {"order zero",
         {"--rainbow", "--order", "0"},
         "--order wants orders of reflection from 1 to 5, such as 2 or 1,2; not '0'"},
        {"order past the last",
         {"--sweep", "0:1:1", "--order=6"},
         "--order wants orders of reflection from 1 to 5, such as 2 or 1,2; not '6'"},
        {"order of two digits",
         {"--rainbow", "--order", "12"},
         "--order wants orders of reflection from 1 to 5, such as 2 or 1,2; not '12'"},
        {"empty order in a list",
         {"--rainbow", "--order", "1,"},
         "--order wants orders of reflection from 1 to 5, such as 2 or 1,2; not ''"},
        {"two orders for a search",
         {"--rainbow", "--order", "1,2"},
         "--order 1,2: --rainbow takes one order; --histogram sums orders"},
        {"order with the single pass",
         {"--order", "2"},
         "--order belongs to --sweep, --rainbow, --bundle and --histogram"},
        {"index with the single pass",
         {"--index", "1.5"},
         "--index belongs to --sweep, --rainbow and --histogram"},
        {"wavelength with the single pass",
         {"--wavelength", "500", "--png", "x.png"},
         "--wavelength belongs to --sweep, --rainbow and --histogram"},
        {"index of one",
         {"--rainbow", "--index", "1"},
         "--index 1: an index must be more than 1 and at most 2"},
        {"index past two",
         {"--rainbow", "--index", "2.000000000000000001"},
         "--index 2.000000000000000001: an index must be more than 1 and at most 2"},
        {"negative index",
         {"--rainbow", "--index", "-1.5"},
         "--index -1.5: an index must be more than 1 and at most 2"},
        {"index that does not read",
         {"--sweep", "0:1:1", "--index", "1.5,abc"},
         "--index: 'abc' is not a valid floating point value"},
        {"index with the point where the separator is a comma",
         {"--sweep", "0:1:1", "--index", "1.5", "--separator", ","},
         "--index: '1.5' is not a valid floating point value"},
        {"wavelength below the formula's range",
         {"--rainbow", "--wavelength", "181.9"},
         "--wavelength 181.9: water's index is known from 182 to 1129 nm"},
        {"wavelength past it",
         {"--rainbow", "--wavelength", "400,1129.5"},
         "--wavelength 1129.5: water's index is known from 182 to 1129 nm"},
        {"wavelength that does not read",
         {"--rainbow", "--wavelength", "589nm"},
         "--wavelength: '589nm' is not a valid floating point value"},
        {"temperature with the bands",
         {"--rainbow", "--bands", "Rosso", "--temperature", "20"},
         "--temperature belongs to --wavelength"},
        {"temperature with an index",
         {"--sweep", "0:1:1", "--index", "1.33", "--temperature", "20"},
         "--temperature belongs to --wavelength"},
        {"temperature with the single pass",
         {"--wavelength", "500", "--temperature", "20"},
         "--wavelength belongs to --sweep, --rainbow and --histogram"},
        {"water colder than the supercooled drops",
         {"--rainbow", "--wavelength", "500", "--temperature", "-10.001"},
         "--temperature -10.001: water's index is known from -10 to 40 degrees C"},
        {"water warmer than rain",
         {"--rainbow", "--wavelength", "500", "--temperature", "4e1000"},
         "--temperature 4e1000: water's index is known from -10 to 40 degrees C"},
        {"temperature that does not read",
         {"--rainbow", "--wavelength", "500", "--temperature", "20C"},
         "--temperature: '20C' is not a valid floating point value"},
        {"temperature with the point where the separator is a comma",
         {"--rainbow", "--wavelength", "500", "--temperature", "2.5", "--separator", ","},
         "--temperature: '2.5' is not a valid floating point value"},
        {"wavelength past the formulation at a temperature",
         {"--rainbow", "--wavelength", "400,1100.5", "--temperature", "20"},
         "--wavelength 1100.5: water's index at a temperature is known from 200 to 1100 nm"},
        {"wavelength within the fit, short of the formulation",
         {"--rainbow", "--wavelength", "190", "--temperature", "20"},
         "--wavelength 190: water's index at a temperature is known from 200 to 1100 nm"},
        {"index beside the bands",
         {"--rainbow", "--bands", "Rosso", "--index", "1.5"},
         "--index stands in place of --bands; give one of them"},
        {"wavelength beside the bands",
         {"--rainbow", "--wavelength", "500", "--bands", "all"},
         "--wavelength stands in place of --bands; give one of them"},
        {"index and wavelength",
         {"--rainbow", "--index", "1.5", "--wavelength", "500"},
         "--index and --wavelength both name the indices; give one of them"},
        {"no threads",
         {"--sweep", "0:1:1", "--jobs", "0"},
         "--jobs wants a number of threads from 1 to 1024"},
        {"too many threads",
         {"--sweep", "0:1:1", "--jobs", "1025"},
         "--jobs wants a number of threads from 1 to 1024"},
        {"threads that do not read",
         {"--sweep", "0:1:1", "--jobs", "four"},
         "--jobs wants a number of threads from 1 to 1024"},
        // The bundle and its histogram.
        {"no rays", {"--bundle", "0"}, "--bundle wants a number of rays from 1 to 10^9"},
        {"rays with an exponent",
         {"--bundle", "1e3"},
         "--bundle wants a number of rays from 1 to 10^9"},
        {"rays with a sign", {"--bundle", "+5"}, "--bundle wants a number of rays from 1 to 10^9"},
        {"rays past 64 bits",
         {"--bundle", "99999999999999999999"},
         "--bundle wants a number of rays from 1 to 10^9"},
        {"one ray past 10^9",
         {"--bundle", "1000000001", "--histogram", "1"},
         "--bundle 1000000001 is more than the 10^9 rays a bundle may have"},
        // The light reflected off the drop, its polarisation and the sphere.
        {"order zero for a sweep",
         {"--sweep", "0:1:1", "--order", "1,0"},
         "--order wants orders of reflection from 1 to 5, such as 2 or 1,2; not '0'"},
        {"order zero drawn",
         {"--bundle", "5", "--order", "0"},
         "--order wants orders of reflection from 1 to 5, such as 2 or 1,2; not '0'"},
        {"an unknown polarisation",
         {"--histogram", "1", "--polarisation", "S"},
         "--polarisation wants s, p or unpolarised; not 'S'"},
        {"a polarisation for a search",
         {"--rainbow", "--polarisation", "s"},
         "--polarisation belongs to --histogram"},
        {"the sphere drawn", {"--bundle", "5", "--sphere"}, "--sphere belongs to --histogram"},
        {"the sphere with a value",
         {"--histogram", "1", "--sphere=yes"},
         "--sphere takes no value"},
        {"bins of no width",
         {"--bundle", "5", "--histogram", "0"},
         "--histogram 0: the bins must be from 1.8e-5 to 180 degrees wide"},
        {"bins past 180 degrees",
         {"--bundle", "5", "--histogram", "180.5"},
         "--histogram 180.5: the bins must be from 1.8e-5 to 180 degrees wide"},
        {"more than 10^7 bins",
         {"--bundle", "5", "--histogram", "1e-6"},
         "--histogram 1e-6: the bins must be from 1.8e-5 to 180 degrees wide"},
        {"a width that does not read",
         {"--bundle", "5", "--histogram", "0,5"},
         "--histogram: '0,5' is not a valid floating point value"},
        {"a picture option with the histogram",
         {"--bundle", "5", "--histogram", "1", "--size", "9x9"},
         "--size belongs to a picture, which --histogram draws none of"},
        {"an angle for the bundle",
         {"--bundle", "5", "--angle", "60"},
         "--angle belongs to the single pass; a bundle enters at every height"},
        {"an index for the drawn bundle",
         {"--bundle", "5", "--index", "1.5"},
         "--index belongs to --sweep, --rainbow and --histogram"},
        {"two orders drawn",
         {"--bundle", "5", "--order", "1,2"},
         "--order 1,2: --bundle takes one order; --histogram sums orders"},
        {"the bundle and the sweep",
         {"--sweep", "0:1:1", "--bundle", "5"},
         "--sweep and --bundle are two modes; give one of them"},
        {"the histogram and the rainbow",
         {"--rainbow", "--bundle", "5", "--histogram", "1"},
         "--rainbow and --histogram are two modes; give one of them"},
        {"threads for the drawn bundle",
         {"--bundle", "5", "--jobs", "2"},
         "--jobs belongs to --sweep and --histogram"},
        {"threads for a search",
         {"--rainbow", "--jobs", "2"},
         "--jobs belongs to --sweep and --histogram"},
        // A table or a search of nothing, and an order twice.
        {"a search without a band",
         {"--rainbow"},
         "--rainbow wants bands or indices to trace; give --bands, --index or --wavelength"},
        {"a sweep without a band",
         {"--sweep", "0:1:1", "--order", "2"},
         "--sweep wants bands or indices to trace; give --bands, --index or --wavelength"},
        {"a histogram without a band",
         {"--bundle", "5", "--histogram", "1"},
         "--histogram wants bands or indices to trace; give --bands, --index or --wavelength"},
        {"an order twice in a histogram",
         {"--bundle", "5", "--histogram", "1", "--bands", "all", "--order", "3,3"},
         "--order 3,3 gives order 3 twice"},
        {"an order twice among others",
         {"--rainbow", "--bands", "Rosso", "--order", "1,2,1"},
         "--order 1,2,1 gives order 1 twice"},
    };
    for (const ErrorRow& row : rows) {
        SCOPED_TRACE(row.name);
        const CommandLine line = parseCommandLine(row.arguments);
        EXPECT_EQ(line.usageError, row.error);
    }
}

TEST(RenderOptions, HelpAndVersionAnswerWhateverFollows) {
    EXPECT_EQ(parseCommandLine({"--help", "--bogus"}).action, CommandLine::Action::Help);
    EXPECT_EQ(parseCommandLine({"-h"}).action, CommandLine::Action::Help);
    EXPECT_EQ(parseCommandLine({"--bands", "Rosso", "--version", "stray"}).action,
              CommandLine::Action::Version);
    EXPECT_EQ(parseCommandLine({"--version"}).usageError, "");
}

TEST(RenderOptions, NothingGivenIsTheWindowAtStartUp) {
    const CommandLine line = parseCommandLine({});
    EXPECT_EQ(line.usageError, "");
    EXPECT_EQ(line.action, CommandLine::Action::Run);
    EXPECT_EQ(line.options.width, 560);
    EXPECT_EQ(line.options.height, 536);
    EXPECT_EQ(line.options.radius, "150");
    EXPECT_EQ(line.options.angle, "60");
    EXPECT_EQ(line.options.ticked, (std::array<bool, 7>{}));
    EXPECT_EQ(line.options.separator, '.');
    EXPECT_EQ(line.options.mode, render::Mode::Pass);
    EXPECT_FALSE(line.options.sweep || line.options.pngPath);
}

TEST(RenderOptions, BandsByKeyOrCaptionInAnyCase) {
    struct Row {
        const char* list;
        std::array<bool, 7> ticked;
    };
    // Rosso, Arancio, Giallo, Verde, Blu, Indaco, Viola.
    const Row rows[] = {
        {"Arancione", {false, true, false, false, false, false, false}},
        {"arancio", {false, true, false, false, false, false, false}},
        {"VIOLA,rosso", {true, false, false, false, false, false, true}},
        {"Blu,Blu", {false, false, false, false, true, false, false}},
        {"all", {true, true, true, true, true, true, true}},
        {"ALL", {true, true, true, true, true, true, true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.list);
        const CommandLine line = parseCommandLine({"--bands", row.list});
        EXPECT_EQ(line.usageError, "");
        EXPECT_EQ(line.options.ticked, row.ticked);
    }
}

TEST(RenderOptions, ValuesAsTheNextArgumentOrAfterEquals) {
    const CommandLine line = parseCommandLine(
        {"--angle=6=0", "--radius", "-5", "--size=7x5", "--separator=,", "--png", "-"});
    ASSERT_EQ(line.usageError, "");
    // Only the first '=' splits; a value may start with '-'.
    EXPECT_EQ(line.options.angle, "6=0");
    EXPECT_EQ(line.options.radius, "-5");
    EXPECT_EQ(line.options.width, 7);
    EXPECT_EQ(line.options.height, 5);
    EXPECT_EQ(line.options.separator, ',');
    EXPECT_TRUE(line.options.pngToStandardOutput());
    // A value that looks like an option is still the value.
    EXPECT_EQ(parseCommandLine({"--angle", "--bogus"}).options.angle, "--bogus");
    EXPECT_EQ(parseCommandLine({"--angle="}).options.angle, "");
}

TEST(RenderOptions, SweepRowsCountedBeforeAnyIsWritten) {
    const CommandLine line =
        parseCommandLine({"--sweep", "0,5:1:0,5", "--separator", ",", "--bands", "Rosso"});
    ASSERT_EQ(line.usageError, "");
    ASSERT_TRUE(line.options.sweep);
    EXPECT_EQ(line.options.sweep->count(), 2u);
    EXPECT_EQ(line.options.sweep->text(0), "0,5");
    // 10^9 rows exactly are still taken.
    const CommandLine most = parseCommandLine({"--sweep", "1:1000000000:1", "--bands", "all"});
    EXPECT_EQ(most.usageError, "");
    EXPECT_EQ(most.options.sweep->count(), 1000000000u);
}

TEST(RenderOptions, IndicesAndWavelengthsNamedByTheirTexts) {
    const CommandLine line =
        parseCommandLine({"--sweep", "0:1:1", "--index", "1.5, 1.25e0,2", "--order", "3"});
    ASSERT_EQ(line.usageError, "");
    ASSERT_EQ(line.options.columns.size(), 3u);
    EXPECT_EQ(line.options.columns[0].key, "1.5");
    EXPECT_EQ(line.options.columns[0].relativeIndex, 1.5L);
    EXPECT_EQ(line.options.columns[1].key, " 1.25e0");
    EXPECT_EQ(line.options.columns[1].relativeIndex, 1.25L);
    EXPECT_EQ(line.options.columns[2].relativeIndex, 2.0L);
    EXPECT_EQ(line.options.orders, std::vector<int>{3});
    // With the decimal comma the items are parted by semicolons.
    const CommandLine comma =
        parseCommandLine({"--rainbow", "--separator", ",", "--wavelength", "589,3;400"});
    ASSERT_EQ(comma.usageError, "");
    ASSERT_EQ(comma.options.columns.size(), 2u);
    EXPECT_EQ(comma.options.columns[0].key, "589,3");
    // Water at 589.3 nm relative to air: 1.33296 (Daimon and Masumura's fit at 20 °C).
    EXPECT_NEAR(comma.options.columns[0].relativeIndex, 1.33296L, 5e-6L);
    EXPECT_EQ(comma.options.columns[1].key, "400");
    // Without any, the ticked bands, by their keys.
    const CommandLine bands = parseCommandLine({"--rainbow", "--bands", "Viola,Rosso"});
    const std::vector<passes::TableColumn> traced = bands.options.tracedColumns();
    ASSERT_EQ(traced.size(), 2u);
    EXPECT_EQ(traced[0].key, "Rosso");
    EXPECT_EQ(traced[1].key, "Viola");
}

TEST(RenderOptions, WaterAtATemperature) {
    // The sodium line's index by IAPWS R9-97 at 0.101325 MPa, to the six decimals that check
    // figures for warm and cold rain give: 1.334336 at 0 °C, 1.333350 at 20 °C, 1.330947 at
    // 40 °C; relative to air.
    const struct {
        std::vector<std::string_view> arguments;
        long double celsius;
        long double index;
    } rows[] = {
        {{"--rainbow", "--wavelength", "589.26", "--temperature", "0"}, 0, 1.334336L},
        {{"--sweep", "0:1:1", "--separator", ",", "--wavelength", "589,26;400", "--temperature",
          "2e1"},
         20,
         1.333350L},
        {{"--bundle", "9", "--histogram", "1", "--wavelength", "589.26", "--temperature=40"},
         40,
         1.330947L},
    };
    for (const auto& row : rows) {
        const CommandLine line = parseCommandLine(row.arguments);
        ASSERT_EQ(line.usageError, "");
        EXPECT_EQ(line.options.temperature, row.celsius);
        ASSERT_GE(line.options.columns.size(), 1u);
        EXPECT_NEAR(line.options.columns[0].relativeIndex, row.index / 1.000292L, 5e-7L);
    }
    const CommandLine drop = parseCommandLine(
        {"--scatter", "--wavelength", "589.26", "--drop-radius", "250", "--temperature", "40"});
    ASSERT_EQ(drop.usageError, "");
    EXPECT_NEAR(drop.options.waterIndex, 1.330947 / 1.000292, 5e-7);
    // Both ends are taken; without a temperature the wavelength is the fit's for 20 °C.
    for (const char* const celsius : {"-10", "40"})
        EXPECT_EQ(parseCommandLine({"--rainbow", "--wavelength", "500", "--temperature", celsius})
                      .usageError,
                  "");
    const CommandLine fit = parseCommandLine({"--rainbow", "--wavelength", "589.26"});
    EXPECT_FALSE(fit.options.temperature);
    EXPECT_NEAR(fit.options.columns[0].relativeIndex, 1.33296L, 5e-6L);
}

TEST(RenderOptions, TheBundleAndItsBins) {
    const CommandLine line =
        parseCommandLine({"--bundle", "1000000000", "--histogram", "0,25", "--separator", ",",
                          "--order", "2,1", "--bands", "Blu"});
    ASSERT_EQ(line.usageError, "");
    EXPECT_EQ(line.options.rayCount, 1000000000u);
    EXPECT_EQ(line.options.binWidth, 0.25L);
    EXPECT_EQ(line.options.orders, (std::vector<int>{2, 1}));
    const CommandLine drawn = parseCommandLine({"--bundle", "7", "--bands", "Rosso", "--png", "-"});
    ASSERT_EQ(drawn.usageError, "");
    EXPECT_EQ(drawn.options.rayCount, 7u);
    EXPECT_EQ(drawn.options.mode, render::Mode::Bundle);
    // Without a bundle the light is integrated; order 0 and the light's options belong to it.
    const CommandLine integrated =
        parseCommandLine({"--histogram", "0.1", "--order", "0,1", "--polarisation", "p", "--sphere",
                          "--bands", "all"});
    ASSERT_EQ(integrated.usageError, "");
    EXPECT_EQ(integrated.options.mode, render::Mode::Histogram);
    EXPECT_EQ(integrated.options.rayCount, 0u);
    EXPECT_EQ(integrated.options.orders, (std::vector<int>{0, 1}));
    EXPECT_EQ(integrated.options.polarisation, optics::Polarisation::P);
    EXPECT_EQ(integrated.options.weighting, optics::Weighting::Sphere);
    EXPECT_EQ(line.options.polarisation, optics::Polarisation::Unpolarised);
    EXPECT_EQ(line.options.weighting, optics::Weighting::Slice);
    // Drawn without a band, the bare drop, as the single pass draws it.
    EXPECT_EQ(parseCommandLine({"--bundle", "7"}).usageError, "");
}

TEST(RenderOptions, TheWaveModesTakeTheirOwnOptionsOnly) {
    const ErrorRow rows[] = {
        {"scatter without a drop",
         {"--scatter", "--wavelength", "550"},
         "--scatter wants --wavelength NM and --drop-radius UM"},
        {"a list of wavelengths",
         {"--scatter", "--wavelength", "400,700", "--drop-radius", "5"},
         "--wavelength wants one wavelength in nm, such as 550"},
        {"a wavelength beyond water's table",
         {"--scatter", "--wavelength", "1200", "--drop-radius", "5"},
         "--wavelength 1200: water's index is known from 182 to 1129 nm"},
        {"no radius",
         {"--scatter", "--wavelength", "550", "--drop-radius", "0"},
         "--drop-radius wants a radius in µm greater than 0, such as 500"},
        {"a drop too large for the series",
         {"--scatter", "--wavelength", "380", "--drop-radius", "2000"},
         "--drop-radius 2000 at 380 nm: the size parameter 2πr/λ would be 33079.052617, and the "
         "Mie code holds it from 0.001 to 25000"},
        {"angles past the sun",
         {"--scatter", "--wavelength", "550", "--drop-radius", "5", "--to", "181"},
         "--from and --to are angles from the antisolar point, from 0 to 180 degrees"},
        {"too many rows",
         {"--scatter", "--wavelength", "550", "--drop-radius", "5", "--step", "0.000001"},
         "--from 30 --to 60 --step 0.000001 makes 30000001 rows, more than the 10^7 a scatter "
         "table may have; take a larger --step"},
        {"a step the wrong way",
         {"--scatter", "--wavelength", "550", "--drop-radius", "5", "--step", "-1"},
         "--from, --to, --step: STEP leads away from TO"},
        {"a ray option", {"--scatter", "--bands", "Rosso"}, "--bands does not belong to --scatter"},
        {"the picture",
         {"--mie-efficiencies", "--png", "-"},
         "--png does not belong to --mie-efficiencies"},
        {"a drop without the mode", {"--drop-radius", "5"}, "--drop-radius belongs to --scatter"},
        {"a size parameter without the mode",
         {"--sweep", "0:1:1", "--size-parameter", "5"},
         "--size-parameter belongs to --mie-efficiencies"},
        {"two wave modes",
         {"--scatter", "--mie-efficiencies"},
         "--scatter and --mie-efficiencies are two modes; give one of them"},
        {"a ray mode and a wave mode",
         {"--rainbow", "--scatter"},
         "--rainbow and --scatter are two modes; give one of them"},
        {"an index written otherwise",
         {"--mie-efficiencies", "--index", "1.33+0.1i", "--size-parameter", "5"},
         "--index wants N or N-Ki, such as 1.33-0.00001i or 0.75; not '1.33+0.1i'"},
        {"an index without its i",
         {"--mie-efficiencies", "--index", "1.33-0.1", "--size-parameter", "5"},
         "--index wants N or N-Ki, such as 1.33-0.00001i or 0.75; not '1.33-0.1'"},
        {"an index beyond the series",
         {"--mie-efficiencies", "--index", "12", "--size-parameter", "5"},
         "--mie-efficiencies: the relative index's real part must be from 0.5 to 10"},
        {"a size beyond the series",
         {"--mie-efficiencies", "--index", "1.5-1i", "--size-parameter", "30000"},
         "--mie-efficiencies: the size parameter must be from 0.001 to 25000"},
        {"a size that is no number",
         {"--mie-efficiencies", "--index", "1.5", "--size-parameter", "nan"},
         "--size-parameter wants a number, such as 100"},
        {"a temperature for one sphere",
         {"--mie-efficiencies", "--index", "1.5", "--size-parameter", "5", "--temperature", "20"},
         "--temperature does not belong to --mie-efficiencies"},
        {"a drop colder than the supercooled ones",
         {"--scatter", "--wavelength", "550", "--drop-radius", "5", "--temperature", "-11"},
         "--temperature -11: water's index is known from -10 to 40 degrees C"},
        {"a drop's wavelength past the formulation at a temperature",
         {"--scatter", "--wavelength", "1150", "--drop-radius", "5", "--temperature", "20"},
         "--wavelength 1150: water's index at a temperature is known from 200 to 1100 nm"},
        {"Lee's diagram without a picture",
         {"--lee-diagram", "--size", "500x400"},
         "--lee-diagram draws a picture; give --png FILE"},
        {"Lee's diagram too narrow for its axes",
         {"--lee-diagram", "--png", "-", "--size", "189x500"},
         "--size 189x500: Lee's diagram is from 190x186 to 8192x8192 pixels"},
        {"Lee's diagram too large",
         {"--lee-diagram", "--png", "-", "--size", "8193x500"},
         "--size 8193x500: Lee's diagram is from 190x186 to 8192x8192 pixels"},
        {"a drop for Lee's diagram",
         {"--lee-diagram", "--png", "-", "--wavelength", "500"},
         "--wavelength does not belong to --lee-diagram"},
        {"threads for one sphere",
         {"--mie-efficiencies", "--index", "1.5", "--size-parameter", "5", "--jobs", "2"},
         "--jobs belongs to --sweep, --histogram and --scatter"},
    };
    for (const ErrorRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(parseCommandLine(row.arguments).usageError, row.error);
    }
}

TEST(RenderOptions, TheDropAndTheSphereAsGiven) {
    const CommandLine scatter = parseCommandLine(
        {"--scatter", "--wavelength", "589.3", "--drop-radius=250", "--jobs", "3"});
    ASSERT_EQ(scatter.usageError, "");
    EXPECT_EQ(scatter.options.mode, render::Mode::Scatter);
    EXPECT_EQ(scatter.options.dropRadius, 250);
    // Water at the sodium line relative to air, as the water test has it.
    EXPECT_NEAR(scatter.options.waterIndex, 1.33296, 5e-6);
    EXPECT_EQ(scatter.options.jobs, 3u);
    // 30 to 60 degrees in steps of 0.01 unless told.
    ASSERT_TRUE(scatter.options.scatterAngles);
    EXPECT_EQ(scatter.options.scatterAngles->count(), 3001u);
    EXPECT_EQ(scatter.options.scatterAngles->text(1), "30.01");
    const CommandLine steps =
        parseCommandLine({"--scatter", "--wavelength", "550", "--drop-radius", "5", "--from", "41",
                          "--to", "39", "--step", "-0.5"});
    ASSERT_EQ(steps.usageError, "");
    EXPECT_EQ(steps.options.scatterAngles->count(), 5u);
    EXPECT_EQ(steps.options.jobs, platform::processorCount());

    const CommandLine sphere = parseCommandLine(
        {"--mie-efficiencies", "--index", "1.33-0.00001i", "--size-parameter", "100"});
    ASSERT_EQ(sphere.usageError, "");
    EXPECT_EQ(sphere.options.mode, render::Mode::MieEfficiencies);
    EXPECT_EQ(sphere.options.mieIndex.real, 1.33);
    EXPECT_EQ(sphere.options.mieIndex.absorption, 1e-5);
    EXPECT_EQ(sphere.options.sizeParameter, 100);
    const CommandLine clear =
        parseCommandLine({"--mie-efficiencies", "--index", "0.75", "--size-parameter", "0.101"});
    ASSERT_EQ(clear.usageError, "");
    EXPECT_EQ(clear.options.mieIndex.absorption, 0);
}

TEST(RenderOptions, LeesDiagramAsAPicture) {
    const CommandLine line = parseCommandLine({"--lee-diagram", "--png", "lee.png", "--jobs", "2"});
    ASSERT_EQ(line.usageError, "");
    EXPECT_EQ(line.options.mode, render::Mode::LeeDiagram);
    EXPECT_EQ(*line.options.pngPath, "lee.png");
    EXPECT_EQ(line.options.width, 900);
    EXPECT_EQ(line.options.height, 640);
    EXPECT_EQ(line.options.jobs, 2u);
    const CommandLine sized =
        parseCommandLine({"--lee-diagram", "--png", "-", "--size", "190x186"});
    ASSERT_EQ(sized.usageError, "");
    EXPECT_EQ(sized.options.width, 190);
    EXPECT_EQ(sized.options.height, 186);
    EXPECT_TRUE(sized.options.pngToStandardOutput());
}

TEST(RenderOptions, ThreadsAsGivenOrEveryProcessor) {
    EXPECT_EQ(parseCommandLine({"--sweep", "0:1:1", "--jobs", "7"}).options.jobs, 7u);
    EXPECT_EQ(parseCommandLine({"--sweep", "0:1:1"}).options.jobs, platform::processorCount());
}

} // namespace

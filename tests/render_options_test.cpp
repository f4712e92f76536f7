// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// iridella-render's command line read in process: argument lists and what they ask for, or the
// one line that says why they cannot be done.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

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
    EXPECT_FALSE(line.options.sweep || line.options.rainbow || line.options.pngPath);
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
    const CommandLine line = parseCommandLine({"--sweep", "0,5:1:0,5", "--separator", ","});
    ASSERT_EQ(line.usageError, "");
    ASSERT_TRUE(line.options.sweep);
    EXPECT_EQ(line.options.sweep->count(), 2u);
    EXPECT_EQ(line.options.sweep->text(0), "0,5");
    // 10^9 rows exactly are still taken.
    const CommandLine most = parseCommandLine({"--sweep", "1:1000000000:1"});
    EXPECT_EQ(most.usageError, "");
    EXPECT_EQ(most.options.sweep->count(), 1000000000u);
}

} // namespace

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pass checker of the fuzzer and the sweep, on the cases at the edges of each failure, and
// proof that each of its checks can fail.

#include "tests/support/pass_check.h"

#include "passes/command_passes.h"

#include <gtest/gtest.h>

namespace {

using testing_support::checkBareDrop;
using testing_support::checkPassThenClear;
using testing_support::checkStrokes;
using testing_support::PassSetup;
using testing_support::PlottedPoint;
using Stroke = optics::Stroke;

constexpr std::array<bool, 7> kAll{true, true, true, true, true, true, true};
constexpr std::array<bool, 7> kRosso{true};
constexpr std::array<bool, 7> kNone{};

struct CheckedCase {
    const char* name;
    PassSetup setup;
    const char* recompute; // how the pass ends
    const char* clear;     // how the clear command after it ends
};

const CheckedCase kCases[] = {
    {"start-up values", {"150", "60", kAll}, "completed", "completed"},
    {"with comma", {"150", "60,5", kAll, ','}, "completed", "completed"},
    {"point under comma", {"150", "60.5", kAll, ','}, "EConvertError", "completed"},
    {"no band, bad angle", {"150", "x", kNone}, "completed", "completed"},
    {"empty radius", {"", "60", kAll, '.', 560, 536, true}, "EConvertError", "EConvertError"},
    {"trailing blank", {"150 ", "60", kAll}, "EConvertError", "EConvertError"},
    {"hexadecimal radius", {"$96", "30", kAll, '.', 100, 300}, "completed", "completed"},
    {"zero angle", {"150", "0", kAll}, "EZeroDivide", "completed"},
    {"ninety on 1131", {"150", "90", kRosso, '.', 1131, 40}, "completed", "completed"},
    {"ninety on 1132", {"150", "90", kRosso, '.', 1132, 40}, "EInvalidOp", "completed"},
    {"angle overflows", {"150", "1e400", kAll}, "EOverflow", "completed"},
    {"angle text overflows", {"150", "1e4999", kAll}, "EConvertError", "completed"},
    {"zero radius", {"0", "60", kAll, '.', 560, 536, true}, "EInvalidOp", "completed"},
    {"square wraps to zero", {"65536", "60", kAll}, "EInvalidOp", "completed"},
    {"negative square", {"46341", "60", kAll}, "EInvalidOp", "completed"},
    {"negative radius and angle", {"-150", "-60", kAll}, "completed", "completed"},
    {"drop larger than the picture", {"300", "50", kAll}, "completed", "completed"},
    {"no pixels", {"150", "60", kAll, '.', 0, 0}, "completed", "completed"},
    {"one pixel", {"1", "30", kAll, '.', 1, 1, true}, "completed", "completed"},
    {"two by three", {"11", "30", kAll, '.', 2, 3}, "completed", "completed"},
    {"entry tangent beyond range", {"150", "5.29e20", kAll}, "EInvalidOp", "completed"},
    {"angle in radians beyond double", {"150", "1.0301e310", kAll}, "EOverflow", "completed"},
    {"raster too large",
     {"150", "60", kAll, '.', 40000, 40000},
     "EOutOfResources",
     "EOutOfResources"},
};

TEST(PassCheck, EdgeCasesEndAsExpectedAndHoldEveryProperty) {
    for (const CheckedCase& c : kCases) {
        const testing_support::PassReport report = checkPassThenClear(c.setup);
        EXPECT_EQ(report.problem, "") << c.name;
        EXPECT_EQ(report.recompute.kind, c.recompute) << c.name;
        EXPECT_EQ(report.clear.kind, c.clear) << c.name;
    }
}

TEST(PassCheck, BareDropCheckFindsAStrayPixel) {
    testing_support::Pixels pixels =
        testing_support::pixelsOf(testing_support::bareDrop(100, 300, 30));
    ASSERT_EQ(checkBareDrop(pixels, 100, 300, 30), "");
    EXPECT_NE(checkBareDrop(pixels, 100, 300, 20), ""); // the outline is not at radius 20
    pixels[10 * 100 + 10] = raster::kBlack.pixel();
    EXPECT_NE(checkBareDrop(pixels, 100, 300, 30), "");
    pixels = testing_support::pixelsOf(testing_support::bareDrop(100, 300, 30));
    pixels[150 * 100 + 3] = raster::kWhite.pixel(); // a gap in the horizontal axis
    EXPECT_NE(checkBareDrop(pixels, 100, 300, 30), "");
}

TEST(PassCheck, StrokeCheckFindsPointsOffTheirColumnsOrOutsideTheDrop) {
    // A band on a picture 5 wide (h = 2) that failed in stroke 2 after its first column.
    const std::vector<PlottedPoint> good{
        {Stroke::EntryNormal, -1, 1}, {Stroke::EntryNormal, 0, 0}, {Stroke::IncidentRay, -2, 1}};
    EXPECT_EQ(checkStrokes(good, 5, 3, false), "");
    EXPECT_NE(checkStrokes(good, 5, 3, true), ""); // a completed band plots all of stroke 2

    const std::vector<std::vector<PlottedPoint>> bad{
        {{Stroke::EntryNormal, -2, 3}},                               // outside the drop
        {{Stroke::EntryNormal, 1, 0}},                                // right of its half
        {{Stroke::IncidentRay, -1, 1}},                               // skips column -2
        {{Stroke::IncidentRay, -2, 1}, {Stroke::IncidentRay, -1, 2}}, // leaves its row
        {{Stroke::IncidentRay, -2, 1}, {Stroke::EntryNormal, 0, 0}},  // out of order
        {{Stroke::BackNormal, 0, 1}},                                 // misses the centre
        {{Stroke::ExitNormal, -1, 0}, {Stroke::ExitNormal, 1, 0}},    // both halves
    };
    for (std::size_t i = 0; i < bad.size(); ++i)
        EXPECT_NE(checkStrokes(bad[i], 5, 3, false), "") << i;
}

TEST(PassCheck, RecomputeCheckFindsAWrongPictureOrLabel) {
    const PassSetup setup{"150", "60", kAll};
    // The pass as it ran, then spoilt by `spoil`, against the check.
    auto check = [&](auto spoil) {
        testing_support::ProbeForm form;
        testing_support::detail::prepare(form, setup, true);
        const testing_support::FormState before = testing_support::stateOf(form);
        testing_support::Outcome outcome =
            testing_support::outcomeOf([&] { passes::BitBtnStartClick(form); });
        spoil(form, outcome);
        return testing_support::detail::checkRecompute(
            setup, before, outcome, form,
            testing_support::pixelsOf(testing_support::bareDrop(560, 536, 150)));
    };
    using testing_support::Outcome;
    using testing_support::ProbeForm;
    EXPECT_EQ(check([](ProbeForm&, Outcome&) {}), "");
    EXPECT_NE(check([](ProbeForm& f, Outcome&) { f.scene.plotPoint(-200, 200, raster::kBlack); }),
              "");
    EXPECT_NE(check([](ProbeForm& f, Outcome&) { f.valueText[3] = "0.364178075503196"; }), "");
    EXPECT_NE(check([](ProbeForm& f, Outcome&) { f.captionVisible[0] = false; }), "");
    EXPECT_NE(check([](ProbeForm& f, Outcome&) { f.recorders[6].points.pop_back(); }), "");
    EXPECT_NE(check([](ProbeForm& f, Outcome&) { f.startEnabled = true; }), "");
    EXPECT_NE(check([](ProbeForm&, Outcome& o) {
                  o = {"EOverflow", "Floating point overflow"};
              }),
              "");
}

} // namespace

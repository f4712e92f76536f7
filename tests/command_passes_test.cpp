// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/command_passes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "passes/headless_form.h"
#include "tests/support/bare_drop.h"

namespace {

using passes::HeadlessForm;
using raster::Colour;
using raster::kBlack;
using raster::kWhite;
using testing_support::bareDrop;
using testing_support::Pixels;
using testing_support::pixelsOf;

const std::array<std::string, 7> kStartUpTexts{
    "0.370203359774673", "0.368916520066321", "0.366863058986683", "0.364178075503195",
    "0.361250551584377", "0.35720018274455",  "0.352674773521206"};

std::string failureOf(const std::function<void()>& pass) {
    try {
        pass();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(RecomputePass, NoBandTickedDrawsTheBareDropAndNeverReadsTheAngle) {
    HeadlessForm form;
    form.angle = "not a number";
    form.valueText[2] = "kept";
    form.captionVisible[2] = true;
    passes::BitBtnStartClick(form);
    EXPECT_EQ(pixelsOf(form.scene), pixelsOf(bareDrop(560, 536, 150)));
    EXPECT_EQ(form.angleReads, 0);
    EXPECT_FALSE(form.startEnabled);
    EXPECT_EQ(form.valueText[2], "kept");
    EXPECT_TRUE(form.captionVisible[2]);
}

TEST(RecomputePass, AllBandsAtStartUpValues) {
    for (char separator : {'.', ','}) {
        HeadlessForm form;
        form.separator = separator;
        form.tickAll();
        passes::BitBtnStartClick(form);
        EXPECT_EQ(form.angleReads, 7);
        for (std::size_t band = 0; band < 7; ++band) {
            std::string expected = kStartUpTexts[band];
            expected[1] = separator;
            EXPECT_EQ(form.valueText[band], expected) << band;
            EXPECT_TRUE(form.captionVisible[band]) << band;
        }
        EXPECT_FALSE(form.startEnabled);
        // All bands share the incident ray's row 130; the last band drawn, Viola, shows there.
        EXPECT_EQ(form.scene.picture()->colourAt(10, 268 - 130), optics::kBandTable[6].colour);
    }
}

TEST(RecomputePass, UntickedBandKeepsItsRowButLosesItsPath) {
    HeadlessForm form;
    form.ticked[0] = true;
    passes::BitBtnStartClick(form);
    ASSERT_EQ(form.scene.picture()->colourAt(10, 268 - 130), optics::kBandTable[0].colour);
    form.ticked[0] = false;
    form.angle = "45";
    passes::BitBtnStartClick(form);
    EXPECT_EQ(pixelsOf(form.scene), pixelsOf(bareDrop(560, 536, 150)));
    EXPECT_TRUE(form.captionVisible[0]);
    EXPECT_EQ(form.valueText[0], kStartUpTexts[0]);
}

// What each failure leaves in the window.
TEST(RecomputePass, FailuresLeaveWhatWasDone) {
    // What the failure leaves in the picture.
    enum class Picture {
        Kept,     // the old one: the pass failed before making a new one
        BareDrop, // a new one, failed before the first band plotted
        Changed,  // a new one with the first band's strokes up to the failure
    };
    struct Row {
        const char* name;
        std::function<void(HeadlessForm&)> setUp;
        const char* message;
        Picture picture;
    };
    const Row rows[] = {
        {"empty radius", [](HeadlessForm& f) { f.radius = ""; }, "'' is not a valid integer value",
         Picture::Kept},
        {"radius with a trailing blank", [](HeadlessForm& f) { f.radius = "150 "; },
         "'150 ' is not a valid integer value", Picture::Kept},
        {"point where the separator is a comma",
         [](HeadlessForm& f) {
             f.separator = ',';
             f.angle = "60.5";
         },
         "'60.5' is not a valid floating point value", Picture::BareDrop},
        {"angle beyond the double range", [](HeadlessForm& f) { f.angle = "1e400"; },
         "Floating point overflow", Picture::BareDrop},
        {"alpha 0 fails in the first band", [](HeadlessForm& f) { f.angle = "0"; },
         "Floating point division by zero", Picture::Changed},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HeadlessForm form;
        // A window that has shown a result: a path in the picture, rows shown, Start disabled.
        form.ticked[4] = true;
        passes::BitBtnStartClick(form);
        const Pixels before = pixelsOf(form.scene);
        const auto valuesBefore = form.valueText;
        form.tickAll();
        row.setUp(form);
        EXPECT_EQ(failureOf([&] { passes::BitBtnStartClick(form); }), row.message);
        EXPECT_FALSE(form.startEnabled) << "as the earlier pass left it";
        EXPECT_EQ(form.valueText, valuesBefore);
        switch (row.picture) {
        case Picture::Kept:
            EXPECT_EQ(pixelsOf(form.scene), before);
            break;
        case Picture::BareDrop:
            EXPECT_EQ(pixelsOf(form.scene), pixelsOf(bareDrop(560, 536, 150)));
            break;
        case Picture::Changed:
            EXPECT_NE(pixelsOf(form.scene), before);
            EXPECT_NE(pixelsOf(form.scene), pixelsOf(bareDrop(560, 536, 150)));
            break;
        }
    }
}

TEST(RecomputePass, FailureInALaterBandKeepsTheEarlierOnes) {
    // Just above 90 degrees the construction degenerates; at 90.95 the Indaco band's exit point
    // and meeting point come out with the same x (this hangs on the last bits of the x87
    // tangent), while the other bands complete.
    HeadlessForm form;
    form.tickAll();
    form.angle = "90.95";
    EXPECT_EQ(failureOf([&] { passes::BitBtnStartClick(form); }),
              "Floating point division by zero");
    for (std::size_t band = 0; band < 7; ++band) {
        EXPECT_EQ(form.captionVisible[band], band < 5) << band;
        EXPECT_EQ(form.valueText[band].empty(), band >= 5) << band;
    }
    EXPECT_TRUE(form.startEnabled) << "a failed pass leaves Start as it was";
}

TEST(ClearCommand, TakesTheWindowBackToTheBareDrop) {
    HeadlessForm form;
    form.ticked[0] = form.ticked[4] = true;
    passes::BitBtnStartClick(form);
    form.angle = "garbage"; // never read by the clear command
    passes::BitBtnCancellaClick(form);
    EXPECT_EQ(pixelsOf(form.scene), pixelsOf(bareDrop(560, 536, 150)));
    EXPECT_EQ(form.captionVisible, (std::array<bool, 7>{}));
    EXPECT_EQ(form.valueText, (std::array<std::string, 7>{}));
    EXPECT_TRUE(form.startEnabled);
    EXPECT_TRUE(form.ticked[0] && form.ticked[4]);
    EXPECT_EQ(form.angleReads, 2);

    passes::BitBtnCancellaClick(form); // twice is the same as once
    EXPECT_EQ(pixelsOf(form.scene), pixelsOf(bareDrop(560, 536, 150)));

    form.scene.setPictureSize(900, 700); // a larger window, then clear
    form.radius = "0";
    passes::BitBtnCancellaClick(form);
    EXPECT_EQ(pixelsOf(form.scene), pixelsOf(bareDrop(900, 700, 0)));
}

TEST(ClearCommand, BadRadiusChangesNothing) {
    HeadlessForm form;
    form.ticked[0] = true;
    passes::BitBtnStartClick(form);
    const Pixels before = pixelsOf(form.scene);
    form.radius = "abc";
    EXPECT_EQ(failureOf([&] { passes::BitBtnCancellaClick(form); }),
              "'abc' is not a valid integer value");
    EXPECT_EQ(pixelsOf(form.scene), before);
    EXPECT_TRUE(form.captionVisible[0]);
    EXPECT_EQ(form.valueText[0], kStartUpTexts[0]);
    EXPECT_FALSE(form.startEnabled);
}

TEST(ClearCommand, PictureThatCannotBeMadeLeavesTheRows) {
    HeadlessForm form;
    form.ticked[0] = true;
    passes::BitBtnStartClick(form);
    form.scene.setPictureSize(100000, 100000);
    EXPECT_EQ(failureOf([&] { passes::BitBtnCancellaClick(form); }), "Out of system resources");
    EXPECT_EQ(form.scene.picture(), nullptr);
    EXPECT_TRUE(form.captionVisible[0]);
    EXPECT_FALSE(form.startEnabled);
}

} // namespace

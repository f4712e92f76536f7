// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "passes/plot_angle.h"

#include <gtest/gtest.h>

#include <string>

#include "passes/command_passes.h"
#include "passes/headless_form.h"

namespace {

using passes::PassingAngles;
using passes::PassInputs;
using passes::PlotAngle;
using Outcome = PlotAngle::Outcome;

PassInputs oneBand(std::string radius = "150") {
    PassInputs inputs;
    inputs.radiusText = std::move(radius);
    inputs.ticked[0] = true;
    return inputs;
}

// The pass as the main window runs it when the plot has written `angleText`.
std::string passFailure(const PassInputs& inputs, const std::string& angleText) {
    passes::HeadlessForm form(inputs.pictureWidth, inputs.pictureHeight);
    form.radius = inputs.radiusText;
    form.ticked = inputs.ticked;
    form.separator = inputs.decimalSeparator;
    form.angle = angleText;
    try {
        passes::BitBtnStartClick(form);
    } catch (const std::runtime_error& failure) {
        return failure.what();
    }
    return "";
}

TEST(PlotAngle, WritesTheAngleAsTypedWithTheSeparator) {
    EXPECT_EQ(passes::TypedAngleText(5955, '.'), "59.55");
    EXPECT_EQ(passes::TypedAngleText(1, ','), "0,01");
    EXPECT_EQ(passes::TypedAngleText(0, '.'), "0.00");
    EXPECT_EQ(passes::TypedAngleText(9000, ','), "90,00");
}

// A drag past the left edge or Left held at the start asks for 0° or less, where the pass
// divides by zero: the plot stops at the nearest angle that passes, for either separator.
TEST(PlotAngle, StopsShortOfTheFailingAngleAtTheLeftEdge) {
    for (const char separator : {'.', ','}) {
        PassInputs inputs = oneBand();
        inputs.decimalSeparator = separator;
        ASSERT_EQ(passFailure(inputs, passes::TypedAngleText(0, separator)),
                  "Floating point division by zero");
        PassingAngles angles(inputs);
        EXPECT_FALSE(angles.passes(0));
        for (const long long requested : {0LL, -100LL, -1'000'000LL}) {
            const PlotAngle chosen = angles.nearest(requested, 100);
            EXPECT_EQ(chosen, (PlotAngle{Outcome::Set, 1, {}})) << requested;
            EXPECT_EQ(passFailure(inputs, passes::TypedAngleText(chosen.hundredths, separator)),
                      "");
        }
    }
}

TEST(PlotAngle, KeepsAnAngleThatPassesAndTheRightEdge) {
    PassingAngles angles(oneBand());
    for (const long long requested : {1LL, 4243LL, 5955LL, 9000LL})
        EXPECT_EQ(angles.nearest(requested, 6000).hundredths, requested);
    EXPECT_EQ(angles.nearest(12'000, 8900), (PlotAngle{Outcome::Set, 9000, {}}));
}

// With no band ticked the pass never reads the angle, so 0° passes too.
TEST(PlotAngle, EveryAnglePassesWithNoBandTicked) {
    PassingAngles angles(PassInputs{});
    EXPECT_TRUE(angles.passes(0));
    EXPECT_EQ(angles.nearest(-50).hundredths, 0);
}

TEST(PlotAngle, NothingIsSetWhileTheRadiusDoesNotRead) {
    for (const std::string radius : {"", "abc", "1.5", "150 "}) {
        PassingAngles angles(oneBand(radius));
        EXPECT_FALSE(angles.passes(6000));
        const PlotAngle chosen = angles.nearest(6000);
        EXPECT_EQ(chosen.outcome, Outcome::RadiusUnread) << radius;
        EXPECT_EQ(chosen.failure, passFailure(oneBand(radius), "60.00")) << radius;
    }
}

// A radius at which every angle fails (0, and 10^6, whose squares the drawing's 32-bit
// arithmetic cannot hold) sets nothing, and says why.
TEST(PlotAngle, NothingIsSetWhereNoAnglePasses) {
    for (const std::string radius : {"0", "1000000"}) {
        PassingAngles angles(oneBand(radius));
        const PlotAngle chosen = angles.nearest(6000, 5900);
        EXPECT_EQ(chosen.outcome, Outcome::NonePasses) << radius;
        EXPECT_EQ(chosen.failure, passFailure(oneBand(radius), "60.00")) << radius;
        EXPECT_EQ(angles.nearest(100).outcome, Outcome::NonePasses) << radius;
    }
}

} // namespace

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// A long random sequence of commands, as a user at the window gives them, run on a form whose
// scene redraws incrementally and on one that writes every picture whole. After every command
// both pictures must be the plain expectation: the bare drop drawn pixel by pixel with each
// ticked band's points on it, as the bands report them to an observer, in table order.
//
// The sequence has spin steps of the angle and the radius, new inputs of every kind (angles and
// radii that fail the path, texts that fail to read), ticks and unticks, clear commands, changes
// of the picture's size (one too large to make among them) and runs of commands whose pictures
// nobody looks at before the next.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "passes/command_passes.h"
#include "passes/headless_form.h"
#include "tests/support/bare_drop.h"
#include "tests/support/conversion_reference.h"
#include "tests/support/pass_check.h"

namespace {

using testing_support::Outcome;
using testing_support::outcomeOf;
using testing_support::Pixels;

struct Size {
    std::int32_t width, height;
};

// Mostly small pictures, so that the sequence can be long; wide short ones that the fresh write
// takes in several bands; the empty and the one-pixel picture; one that cannot be made.
constexpr Size kSizes[] = {{160, 120}, {200, 200}, {321, 199},      {100, 300}, {64, 64},
                           {7, 5},     {2, 3},     {1, 1},          {0, 0},     {0, 40},
                           {4000, 80}, {3001, 33}, {100000, 100000}};

class CommandSequence {
  public:
    explicit CommandSequence(std::uint64_t seed) : random_(seed) {
        incremental_.scene.redrawIncrementally(true);
        probe_.record(true);
        resize(kSizes[0]);
    }

    // One command (or a run of them nobody looks at) and the check of its pictures.
    void step(int index) {
        const int kind = pick(100);
        if (kind < 40)
            spin();
        else if (kind < 58)
            newInputs();
        else if (kind < 66)
            toggleBand();
        else if (kind < 74)
            clear();
        else if (kind < 82)
            resize(kSizes[pick(static_cast<int>(std::size(kSizes)))]);
        else if (kind < 86)
            badRadius();
        else
            unlookedRun();
        check(index);
    }

    int commands() const { return commands_; }

  private:
    int pick(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }

    void spin() {
        if (pick(3) == 0) // kept within 32 bits, as the radius's text is read
            radius_ = static_cast<std::int32_t>(
                std::clamp<std::int64_t>(std::int64_t{radius_} + (pick(2) == 0 ? 1 : -1),
                                         std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max()));
        else
            angle_ += pick(2) == 0 ? 1 : -1;
        pass();
    }

    void newInputs() {
        static const char* const kAngles[] = {"0", "90", "1e400", "", "x", "125.9", "-60", "."};
        static const std::int32_t kRadii[] = {0, 1, 46341, 65536, -150, 2147483647};
        angleText_.clear();
        if (pick(4) == 0)
            angleText_ = kAngles[pick(static_cast<int>(std::size(kAngles)))];
        else
            angle_ = pick(181) - 45;
        radius_ = pick(5) == 0 ? kRadii[pick(static_cast<int>(std::size(kRadii)))] : pick(400) - 50;
        pass();
    }

    void toggleBand() {
        const auto band = static_cast<std::size_t>(pick(7));
        ticked_[band] = !ticked_[band];
        pass();
    }

    void badRadius() {
        run([](passes::FormOperations& form) { passes::BitBtnStartClick(form); }, "15 0");
    }

    // Commands whose pictures are not looked at until the next that is.
    void unlookedRun() {
        for (int n = 2 + pick(3); n > 0; --n) {
            switch (pick(4)) {
            case 0:
                clear();
                break;
            case 1:
                toggleBand();
                break;
            default:
                spin();
            }
        }
    }

    void pass() {
        run([](passes::FormOperations& form) { passes::BitBtnStartClick(form); },
            std::to_string(radius_));
    }
    void clear() {
        run([](passes::FormOperations& form) { passes::BitBtnCancellaClick(form); },
            std::to_string(radius_));
    }

    void resize(Size size) {
        size_ = size;
        for (passes::HeadlessForm* form : forms())
            form->scene.setPictureSize(size.width, size.height);
    }

    std::array<passes::HeadlessForm*, 3> forms() { return {&incremental_, &whole_, &probe_}; }

    template <class Command> void run(Command command, const std::string& radiusText) {
        ++commands_;
        for (std::size_t band = 0; band < optics::kBandCount; ++band)
            probe_.recorders[band].points.clear();
        const std::string angle = angleText_.empty() ? std::to_string(angle_) : angleText_;
        for (passes::HeadlessForm* form : forms()) {
            form->radius = radiusText;
            form->angle = angle;
            form->ticked = ticked_;
        }
        incrementalOutcome_ = outcomeOf([&] { command(incremental_); });
        wholeOutcome_ = outcomeOf([&] { command(whole_); });
        probeOutcome_ = outcomeOf([&] { command(probe_); });
        expect(radiusText);
    }

    // The picture the command leaves: as before when the radius does not read, none when it
    // cannot be made, else the bare drop with the bands' points, those a failure left included.
    void expect(const std::string& radiusText) {
        const std::optional<std::int32_t> radius =
            testing_support::referenceIntFromText(radiusText);
        if (!radius)
            return;
        if (std::int64_t{size_.width} * size_.height * 4 > raster::Picture::kMaxBytes) {
            hasPicture_ = false;
            return;
        }
        hasPicture_ = true;
        expected_ = testing_support::referenceBareDrop(size_.width, size_.height, *radius);
        for (std::size_t band = 0; band < optics::kBandCount; ++band)
            for (const testing_support::PlottedPoint& p : probe_.recorders[band].points)
                testing_support::setPoint(expected_, size_.width, size_.height, p.x, p.y,
                                          optics::kBandTable[band].colour.pixel());
    }

    void check(int index) {
        const std::string where = "command " + std::to_string(index) + " (" +
                                  std::to_string(commands_) + " run), " +
                                  std::to_string(size_.width) + "x" + std::to_string(size_.height);
        ASSERT_EQ(incrementalOutcome_, probeOutcome_) << where;
        ASSERT_EQ(wholeOutcome_, probeOutcome_) << where;
        for (const passes::HeadlessForm* form : {&incremental_, &whole_}) {
            const char* name = form == &incremental_ ? "incremental" : "whole";
            ASSERT_EQ(form->scene.picture() != nullptr, hasPicture_) << name << ", " << where;
            if (hasPicture_) {
                ASSERT_TRUE(testing_support::pixelsOf(form->scene) == expected_)
                    << name << " picture, " << where;
            }
        }
    }

    std::mt19937_64 random_;
    passes::HeadlessForm incremental_;
    passes::HeadlessForm whole_;
    testing_support::ProbeForm probe_;
    Size size_{};
    int angle_ = 60;
    std::string angleText_;
    std::int32_t radius_ = 150;
    std::array<bool, optics::kBandCount> ticked_{true, true, true, true, true, true, true};
    Outcome incrementalOutcome_, wholeOutcome_, probeOutcome_;
    Pixels expected_;
    bool hasPicture_ = false;
    int commands_ = 0;
};

TEST(RedrawSequence, EveryPictureOfFiftyThousandCommandsIsTheFreshOne) {
    CommandSequence sequence(20260611);
    for (int step = 0; sequence.commands() < 50000; ++step) {
        sequence.step(step);
        if (HasFatalFailure())
            return;
    }
}

} // namespace

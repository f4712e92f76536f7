// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Checks of a whole recompute pass followed by a clear command, for the fuzzer and the sweep.
//
// The pass is run twice on fresh forms: once as the window runs it, with no plot observer, and
// once with every band reporting its points. Each run is held against what its parts give when
// called one by one (the conversions, TraceBand on a scratch scene, the bare drop), and the two
// runs against each other. On top, the parts are held to properties of their own: the bare drop
// is white but for its axes and pixels on the circle, each stroke keeps to its columns and, when
// clipped, to the inside of the drop, and every value label is the reference rendering of an
// angle between -π/2 and π/2.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "numbers/extended.h"
#include "numbers/text_conversion.h"
#include "optics/band_table.h"
#include "optics/ray_path.h"
#include "passes/headless_form.h"
#include "raster/picture.h"
#include "tests/support/bare_drop.h"
#include "tests/support/plot_recorder.h"

namespace testing_support {

// The headless window, with a recorder per band while recording and none otherwise, as the real
// window has none.
class ProbeForm : public passes::HeadlessForm {
  public:
    ProbeForm() = default;
    ProbeForm(const ProbeForm&) = delete;
    ProbeForm& operator=(const ProbeForm&) = delete;

    void record(bool recording) {
        for (std::size_t band = 0; band < optics::kBandCount; ++band)
            observers[band] = recording ? &recorders[band] : nullptr;
    }
    std::array<PlotRecorder, optics::kBandCount> recorders;
};

// How a command ended: "completed", or the failure's class and message.
struct Outcome {
    std::string kind;
    std::string message;
    friend bool operator==(const Outcome&, const Outcome&) = default;
    std::string describe() const { return message.empty() ? kind : kind + " \"" + message + "\""; }
};

template <typename Command> Outcome outcomeOf(Command command) {
    try {
        command();
        return {"completed", ""};
    } catch (const numbers::EConvertError& e) {
        return {"EConvertError", e.what()};
    } catch (const numbers::EInvalidOp& e) {
        return {"EInvalidOp", e.what()};
    } catch (const numbers::EZeroDivide& e) {
        return {"EZeroDivide", e.what()};
    } catch (const numbers::EOverflow& e) {
        return {"EOverflow", e.what()};
    } catch (const raster::EOutOfResources& e) {
        return {"EOutOfResources", e.what()};
    } catch (const std::exception& e) {
        return {"unexpected exception", e.what()};
    }
}

// The inputs of one recompute pass and the clear command after it.
struct PassSetup {
    std::string radius = "150";
    std::string angle = "60";
    std::array<bool, optics::kBandCount> ticked{};
    char separator = '.';
    std::int32_t width = 560;
    std::int32_t height = 536;
    // A clear command with radius 7 before the pass, so that the pass finds a picture of its own
    // size to replace, and a failing pass has one to leave alone.
    bool earlierPicture = false;
    // The radius and angle of a pass with every band ticked that a third form, whose scene
    // redraws incrementally, draws first (after the clear, if any), so that the pass under check
    // redraws over its strokes there; that form must end as the plain one.
    std::string earlierRadius = "150";
    std::string earlierAngle = "45";
};

// The bare drop's own properties: both axes black over their whole ranges, every other black
// pixel within a pixel of the circle of radius |R|, everything else white. "" when they hold,
// else what is wrong and where.
std::string checkBareDrop(const Pixels& pixels, std::int32_t width, std::int32_t height,
                          std::int32_t radius);

// One band's points against the construction's columns: strokes in order, each in ascending
// columns of its range; the unclipped ones (2, 5, 6) over every column from the first, and all
// of them when the band got past them; the clipped ones (1, 3, 4, 7) strictly inside the drop
// by the wrapping 32-bit test; the incident ray on one row; lines through the centre at (0, 0).
std::string checkStrokes(const std::vector<PlottedPoint>& points, std::int32_t width,
                         std::int32_t radius, bool completed);

// The window state that a command may change, and a failing one must leave. The picture is held
// by its size and a digest of its pixels: copying every picture would cost more than the pass.
struct FormState {
    bool hasPicture = false;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint64_t pixelDigest = 0;
    std::array<bool, optics::kBandCount> captionVisible{};
    std::array<std::string, optics::kBandCount> valueText{};
    bool startEnabled = false;
    friend bool operator==(const FormState&, const FormState&) = default;
};

// The state of the form; the digest is left 0 unless asked for.
FormState stateOf(const passes::HeadlessForm& form, bool digestPixels = true);

struct PassReport {
    Outcome recompute;
    Outcome clear;
    std::string problem; // empty when every property held
};

// Runs the recompute pass and then the clear command, with and without plot observers and
// redrawing incrementally over an earlier pass, and checks them all. Must not run inside a
// NumberModelScope of the caller's: it keeps its own.
PassReport checkPassThenClear(const PassSetup& setup);

// The steps of checkPassThenClear, for the checker's own tests.
namespace detail {

// The form as the setup has it before the pass, recording its points or not; for a form that
// redraws incrementally, with the setup's earlier pass drawn.
void prepare(ProbeForm& form, const PassSetup& setup, bool recording);

// The recompute pass on a recording form, against its parts; `bare` is the bare drop of the
// setup's size and radius, already checked.
std::string checkRecompute(const PassSetup& setup, const FormState& before, const Outcome& outcome,
                           const ProbeForm& form, const Pixels& bare);

} // namespace detail

} // namespace testing_support

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/pass_check.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>

#include "passes/command_passes.h"
#include "raster/scene.h"
#include "tests/support/conversion_reference.h"

namespace testing_support {

namespace {

// x² + y² to its low 32 bits, read as signed: the exact sum in 64 bits, then cut.
std::int32_t wrappedSquareSum(std::int32_t x, std::int32_t y) {
    const std::uint64_t sum = static_cast<std::uint64_t>(std::int64_t{x} * x) +
                              static_cast<std::uint64_t>(std::int64_t{y} * y);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(sum));
}

// TraceBand on its own: the same width and radius on a scene with no pixels to set, which draws
// nothing but reports every point.
struct BandTrace {
    std::vector<PlottedPoint> points;
    std::optional<numbers::Extended> exitAngle;
    Outcome outcome;
};

BandTrace traceAlone(numbers::Extended angle, std::int32_t radius, std::size_t band,
                     std::int32_t width) {
    BandTrace trace;
    raster::Scene scene;
    scene.setPictureSize(width, 0);
    scene.resetScene(0);
    PlotRecorder recorder;
    numbers::NumberModelScope numberModel;
    trace.outcome = outcomeOf([&] {
        const optics::Band& row = optics::kBandTable[band];
        trace.exitAngle =
            optics::TraceBand(numberModel, angle, radius, numbers::Extended(row.relativeIndex()),
                              row.colour, scene, &recorder);
    });
    trace.points = std::move(recorder.points);
    return trace;
}

std::uint64_t digestOf(const std::uint32_t* pixels, std::size_t count) {
    std::uint64_t digest = 0xCBF29CE484222325ull; // FNV-1a, a word at a time
    for (std::size_t i = 0; i < count; ++i)
        digest = (digest ^ pixels[i]) * 0x100000001B3ull;
    return digest;
}

// The same picture, pixel for pixel, or neither has one.
bool samePicture(const passes::HeadlessForm& a, const passes::HeadlessForm& b) {
    return testing_support::samePicture(a.scene, b.scene);
}

// The same labels, Start and picture, pixel for pixel.
bool sameWindow(const passes::HeadlessForm& a, const passes::HeadlessForm& b) {
    return stateOf(a, false) == stateOf(b, false) && samePicture(a, b);
}

bool picturesEqual(const raster::Scene& scene, std::int32_t width, std::int32_t height,
                   const Pixels& expected) {
    const raster::Picture* p = scene.picture();
    return p && p->width() == width && p->height() == height &&
           std::equal(expected.begin(), expected.end(), p->data());
}

// A command whose radius does not read: it fails with the conversion's message and changes
// nothing.
std::string checkUnreadRadius(const std::string& command, const PassSetup& setup,
                              const FormState& before, const Outcome& outcome,
                              const FormState& after) {
    const Outcome expected{"EConvertError", integerFailure(setup.radius)};
    if (outcome != expected)
        return command + ": " + outcome.describe() + " where " + expected.describe();
    if (after != before)
        return command + ": a radius that fails to read changed the window";
    return "";
}

bool pictureTooLarge(const PassSetup& setup) {
    return std::int64_t{setup.width} * setup.height * 4 > raster::Picture::kMaxBytes;
}

} // namespace

std::string checkBareDrop(const Pixels& pixels, std::int32_t width, std::int32_t height,
                          std::int32_t radius) {
    const std::uint32_t black = raster::kBlack.pixel();
    const std::uint32_t white = raster::kWhite.pixel();
    const std::int64_t cx = width / 2;
    const std::int64_t cy = height / 2;
    const std::int64_t n = width / 2;
    const long double r = std::fabs(static_cast<long double>(radius));
    for (std::int64_t row = 0; row < height; ++row) {
        for (std::int64_t column = 0; column < width; ++column) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(row * width + column)];
            if (p == white && !(row == cy && column <= 2 * n) &&
                !(column == cx && row >= cy - n && row <= cy + n))
                continue;
            const bool onAxis =
                (row == cy && column <= 2 * n) || (column == cx && row >= cy - n && row <= cy + n);
            const long double dx = static_cast<long double>(column - cx);
            const long double dy = static_cast<long double>(row - cy);
            const bool onCircle = r > 0 && std::fabs(std::sqrt(dx * dx + dy * dy) - r) <= 1;
            const char* broken = onAxis && p != black ? "axis pixel not black"
                                 : p == black && !onAxis && !onCircle
                                     ? "black pixel off the axes and the circle"
                                 : p != black && p != white ? "pixel neither black nor white"
                                                            : nullptr;
            if (broken)
                return std::string("bare drop: ") + broken + " at column " +
                       std::to_string(column) + ", row " + std::to_string(row);
        }
    }
    return "";
}

std::string checkStrokes(const std::vector<PlottedPoint>& points, std::int32_t width,
                         std::int32_t radius, bool completed) {
    using optics::Stroke;
    const std::int64_t h = width / 2;
    const std::int32_t radiusSquared = wrappedSquareSum(radius, 0);
    std::size_t i = 0;
    int reached = 0; // the last stroke with a point
    for (int s = 1; s <= 7; ++s) {
        const std::size_t begin = i;
        while (i < points.size() && static_cast<int>(points[i].stroke) == s)
            ++i;
        const std::span<const PlottedPoint> stroke(points.data() + begin, i - begin);
        if (!stroke.empty())
            reached = s;
        std::int64_t first = -h, last = h;
        if (s == 1)
            last = 0;
        if (s == 5)
            first = 0;
        // The exit normal takes one half or the other, by the sign of its slope.
        if (s == 7) {
            if (!stroke.empty() && stroke.front().x < 0)
                last = 0;
            else
                first = 0;
        }
        const bool clipped = s == 1 || s == 3 || s == 4 || s == 7;
        for (std::size_t k = 0; k < stroke.size(); ++k) {
            const PlottedPoint& p = stroke[k];
            const char* broken = nullptr;
            if (p.x < first || p.x > last)
                broken = "column outside its range";
            else if (k > 0 && p.x <= stroke[k - 1].x)
                broken = "columns not ascending";
            else if (!clipped && p.x != first + static_cast<std::int64_t>(k))
                broken = "a column left out";
            else if (clipped && !(wrappedSquareSum(p.x, p.y) < radiusSquared))
                broken = "clipped point outside the drop";
            else if (s == 2 && p.y != stroke.front().y)
                broken = "incident ray leaves its row";
            else if ((s == 1 || s == 5 || s == 7) && p.x == 0 && p.y != 0)
                broken = "line through the centre misses it";
            if (broken)
                return "stroke " + std::to_string(s) + ": " + broken +
                       " at x = " + std::to_string(p.x) + ", y = " + std::to_string(p.y);
        }
        const bool passed = completed || (i < points.size());
        if (!clipped && passed && static_cast<std::int64_t>(stroke.size()) != last - first + 1)
            return "stroke " + std::to_string(s) + ": not every column plotted";
    }
    if (i != points.size())
        return "points out of stroke order after stroke " + std::to_string(reached);
    return "";
}

FormState stateOf(const passes::HeadlessForm& form, bool digestPixels) {
    FormState state{false, 0, 0, 0, form.captionVisible, form.valueText, form.startEnabled};
    if (const raster::Picture* p = form.scene.picture()) {
        state.hasPicture = true;
        state.width = p->width();
        state.height = p->height();
        if (digestPixels)
            state.pixelDigest = digestOf(
                p->data(), static_cast<std::size_t>(std::int64_t{p->width()} * p->height()));
    }
    return state;
}

namespace detail {

void prepare(ProbeForm& form, const PassSetup& setup, bool recording) {
    form.scene.setPictureSize(setup.width, setup.height);
    if (setup.earlierPicture) {
        form.radius = "7";
        outcomeOf([&] { passes::BitBtnCancellaClick(form); }); // no picture where it cannot be made
    }
    if (form.scene.redrawsIncrementally()) {
        form.radius = setup.earlierRadius;
        form.angle = setup.earlierAngle;
        form.tickAll();
        outcomeOf([&] { passes::BitBtnStartClick(form); }); // failing or not
    }
    form.radius = setup.radius;
    form.angle = setup.angle;
    form.ticked = setup.ticked;
    form.separator = setup.separator;
    form.record(recording);
    // Rows left by earlier passes, which an unticked or failing band must keep.
    for (std::size_t band = 0; band < optics::kBandCount; ++band) {
        form.captionVisible[band] = band % 2 == 0;
        form.valueText[band] = "earlier " + std::to_string(band);
    }
    form.startEnabled = true;
    form.angleReads = 0;
}

namespace {

bool recordersEmptyFrom(const ProbeForm& form, std::size_t band) {
    for (; band < optics::kBandCount; ++band)
        if (!form.recorders[band].points.empty())
            return false;
    return true;
}

// The recompute when its radius does not read or its picture cannot be made: it ends there.
std::string checkRecomputeEndingEarly(const PassSetup& setup, const FormState& before,
                                      const Outcome& outcome, const ProbeForm& form,
                                      bool radiusReads) {
    // The pixels need a digest only where they must be unchanged.
    const FormState after = stateOf(form, !radiusReads);
    if (!radiusReads) {
        if (std::string problem = checkUnreadRadius("recompute", setup, before, outcome, after);
            !problem.empty())
            return problem;
        if (form.angleReads != 0 || !recordersEmptyFrom(form, 0))
            return "recompute: went on past a radius that fails to read";
        return "";
    }
    const Outcome expected{"EOutOfResources", "Out of system resources"};
    if (outcome != expected)
        return "recompute: " + outcome.describe() + " where " + expected.describe();
    if (after.hasPicture || after.captionVisible != before.captionVisible ||
        after.valueText != before.valueText || after.startEnabled != before.startEnabled)
        return "recompute: a picture that cannot be made left the wrong window";
    return "";
}

// What the pass must leave, built band by band from its parts called one by one.
struct ExpectedPass {
    Pixels pixels;
    Outcome outcome{"completed", ""};
    FormState state;
    int angleReads = 0;
    std::size_t stoppedAt = optics::kBandCount; // the band it ended at, if it ended early
};

// One ticked band's part of the expectation; false when the pass ends at this band, or when
// the band breaks a property (then `problem` says which).
bool expectBand(const PassSetup& setup, std::int32_t radius, std::size_t band,
                const ProbeForm& form, ExpectedPass& expected, std::string& problem) {
    ++expected.angleReads;
    std::optional<numbers::Extended> angle;
    const Outcome reading = outcomeOf([&] {
        numbers::NumberModelScope numberModel;
        angle = numbers::RealFromText(numberModel, setup.angle, setup.separator);
    });
    if (!angle) {
        if (reading != Outcome{"EConvertError", realFailure(setup.angle)})
            problem = "angle: " + reading.describe();
        expected.outcome = reading;
        return false;
    }
    const BandTrace trace = traceAlone(*angle, radius, band, setup.width);
    const std::string name = std::string(optics::kBandTable[band].key) + ": ";
    if (form.recorders[band].points != trace.points)
        problem = "the pass plotted other points than the band on its own";
    else
        problem = checkStrokes(trace.points, setup.width, radius, trace.exitAngle.has_value());
    if (problem.empty() && trace.exitAngle &&
        !(std::fabs(trace.exitAngle->value()) <= std::numbers::pi_v<long double> / 2))
        problem = "exit angle beyond ±π/2";
    if (!problem.empty()) {
        problem = name + problem;
        return false;
    }
    for (const PlottedPoint& p : trace.points)
        setPoint(expected.pixels, setup.width, setup.height, p.x, p.y,
                 optics::kBandTable[band].colour.pixel());
    if (!trace.exitAngle) {
        expected.outcome = trace.outcome;
        return false;
    }
    expected.state.captionVisible[band] = true;
    expected.state.valueText[band] = referenceRealToText(trace.exitAngle->value(), setup.separator);
    return true;
}

// The whole expectation of a pass whose radius reads and whose picture can be made; "" unless a
// band broke a property.
std::string expectPass(const PassSetup& setup, std::int32_t radius, const ProbeForm& form,
                       ExpectedPass& expected) {
    for (std::size_t band = 0; band < optics::kBandCount; ++band) {
        if (!setup.ticked[band]) {
            if (!form.recorders[band].points.empty())
                return "recompute: an unticked band plotted";
            continue;
        }
        std::string problem;
        if (!expectBand(setup, radius, band, form, expected, problem)) {
            expected.stoppedAt = band;
            return problem;
        }
    }
    return "";
}

// The pass as it ran against the expectation.
std::string compareWithExpected(const PassSetup& setup, const FormState& before,
                                const Outcome& outcome, const ProbeForm& form,
                                const ExpectedPass& expected) {
    const FormState after = stateOf(form, false);
    if (expected.stoppedAt < optics::kBandCount &&
        !recordersEmptyFrom(form, expected.stoppedAt + 1))
        return "recompute: a band after the failure plotted";
    if (outcome != expected.outcome)
        return "recompute: " + outcome.describe() + " where " + expected.outcome.describe();
    if (form.angleReads != expected.angleReads)
        return "recompute: the angle was read " + std::to_string(form.angleReads) + " times, not " +
               std::to_string(expected.angleReads);
    if (after.captionVisible != expected.state.captionVisible)
        return "recompute: wrong caption labels shown";
    for (std::size_t b = 0; b < optics::kBandCount; ++b)
        if (after.valueText[b] != expected.state.valueText[b])
            return "recompute: value label " + std::to_string(b) + " reads \"" +
                   after.valueText[b] + "\" where \"" + expected.state.valueText[b] + "\"";
    if (after.startEnabled != (outcome.kind == "completed" ? false : before.startEnabled))
        return "recompute: wrong state of Start";
    if (!picturesEqual(form.scene, setup.width, setup.height, expected.pixels))
        return "recompute: the picture is not the bare drop with the bands' points on it";
    return "";
}

} // namespace

std::string checkRecompute(const PassSetup& setup, const FormState& before, const Outcome& outcome,
                           const ProbeForm& form, const Pixels& bare) {
    const std::optional<std::int32_t> radius = referenceIntFromText(setup.radius);
    if (!radius || pictureTooLarge(setup))
        return checkRecomputeEndingEarly(setup, before, outcome, form, radius.has_value());
    ExpectedPass expected{bare, {"completed", ""}, before};
    if (std::string problem = expectPass(setup, *radius, form, expected); !problem.empty())
        return problem;
    return compareWithExpected(setup, before, outcome, form, expected);
}

namespace {

// The clear command after the pass, on the same form.
std::string checkClear(const PassSetup& setup, const FormState& before, const Outcome& outcome,
                       const passes::HeadlessForm& form, const Pixels& bare) {
    const std::optional<std::int32_t> radius = referenceIntFromText(setup.radius);
    const FormState after = stateOf(form, !radius);
    if (!radius)
        return checkUnreadRadius("clear", setup, before, outcome, after);
    if (pictureTooLarge(setup)) {
        if (outcome != Outcome{"EOutOfResources", "Out of system resources"} || after.hasPicture ||
            after.valueText != before.valueText || after.startEnabled != before.startEnabled)
            return "clear: a picture that cannot be made left the wrong window";
        return "";
    }
    if (outcome != Outcome{"completed", ""})
        return "clear: " + outcome.describe();
    if (after.captionVisible != std::array<bool, optics::kBandCount>{} ||
        after.valueText != std::array<std::string, optics::kBandCount>{} || !after.startEnabled)
        return "clear: the rows are not hidden and empty, or Start is not enabled";
    if (!picturesEqual(form.scene, setup.width, setup.height, bare))
        return "clear: the picture is not the bare drop";
    return "";
}

} // namespace

} // namespace detail

PassReport checkPassThenClear(const PassSetup& setup) {
    PassReport report;
    ProbeForm plain;
    ProbeForm recording;
    ProbeForm incremental;
    incremental.scene.redrawIncrementally(true);
    detail::prepare(plain, setup, false);
    detail::prepare(recording, setup, true);
    detail::prepare(incremental, setup, false);
    const std::optional<std::int32_t> radius = referenceIntFromText(setup.radius);
    const FormState before = stateOf(recording, !radius);
    // The incremental form must end as the plain one; but a radius that does not read leaves
    // each form its own earlier picture, and then it is held to its own state before instead.
    const FormState incrementalBefore = stateOf(incremental, !radius);
    const auto endsAsPlain = [&] {
        return radius ? sameWindow(plain, incremental) : stateOf(incremental) == incrementalBefore;
    };

    Pixels bare;
    if (radius && !pictureTooLarge(setup)) {
        bare = referenceBareDrop(setup.width, setup.height, *radius);
        report.problem = checkBareDrop(bare, setup.width, setup.height, *radius);
        if (!report.problem.empty())
            return report;
    }

    report.recompute = outcomeOf([&] { passes::BitBtnStartClick(recording); });
    const Outcome plainRecompute = outcomeOf([&] { passes::BitBtnStartClick(plain); });
    const Outcome incrementalRecompute = outcomeOf([&] { passes::BitBtnStartClick(incremental); });
    report.problem = detail::checkRecompute(setup, before, report.recompute, recording, bare);
    if (!report.problem.empty())
        return report;
    const FormState afterPass = stateOf(recording, !radius);
    if (plainRecompute != report.recompute || !sameWindow(plain, recording)) {
        report.problem = "recompute: without plot observers the pass ends otherwise (" +
                         plainRecompute.describe() + ") or leaves another window";
        return report;
    }
    if (incrementalRecompute != report.recompute || !endsAsPlain()) {
        report.problem = "recompute: redrawn over the earlier pass it ends otherwise (" +
                         incrementalRecompute.describe() + ") or leaves another window";
        return report;
    }

    for (PlotRecorder& recorder : recording.recorders)
        recorder.points.clear();
    report.clear = outcomeOf([&] { passes::BitBtnCancellaClick(recording); });
    const Outcome plainClear = outcomeOf([&] { passes::BitBtnCancellaClick(plain); });
    const Outcome incrementalClear = outcomeOf([&] { passes::BitBtnCancellaClick(incremental); });
    report.problem = detail::checkClear(setup, afterPass, report.clear, recording, bare);
    if (!report.problem.empty())
        return report;
    for (const PlotRecorder& recorder : recording.recorders)
        if (!recorder.points.empty()) {
            report.problem = "clear: a band plotted";
            return report;
        }
    if (plainClear != report.clear || !sameWindow(plain, recording))
        report.problem = "clear: without plot observers the command ends otherwise";
    else if (incrementalClear != report.clear || !endsAsPlain())
        report.problem = "clear: after the earlier pass the command ends otherwise";
    return report;
}

} // namespace testing_support

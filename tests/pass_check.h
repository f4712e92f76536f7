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

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "conversion_reference.h"
#include "optics/band_table.h"
#include "optics/text_conversion.h"
#include "passes/command_passes.h"
#include "passes/headless_form.h"
#include "raster/scene.h"

namespace testing_support {

struct PlottedPoint {
    optics::Stroke stroke;
    std::int32_t x;
    std::int32_t y;
    friend bool operator==(PlottedPoint, PlottedPoint) = default;
};

// Every point of one band in call order, strokes included.
class SequenceRecorder : public optics::PlotObserver {
  public:
    void plotted(optics::Stroke stroke, std::int32_t x, std::int32_t y) override {
        points.push_back({stroke, x, y});
    }
    std::vector<PlottedPoint> points;
};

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
    std::array<SequenceRecorder, optics::kBandCount> recorders;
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
    } catch (const optics::EConvertError& e) {
        return {"EConvertError", e.what()};
    } catch (const optics::EInvalidOp& e) {
        return {"EInvalidOp", e.what()};
    } catch (const optics::EZeroDivide& e) {
        return {"EZeroDivide", e.what()};
    } catch (const optics::EOverflow& e) {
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
};

using Pixels = std::vector<std::uint32_t>;

inline Pixels pixelsOf(const raster::Scene& scene) {
    const raster::Picture* p = scene.picture();
    if (!p)
        return {};
    return Pixels(p->data(), p->data() + std::int64_t{p->width()} * p->height());
}

// The picture a command leaves with no band: white, the outline, the axes.
inline Pixels bareDrop(std::int32_t width, std::int32_t height, std::int32_t radius) {
    raster::Scene scene;
    scene.setControlSize(width, height);
    scene.resetScene(radius);
    scene.drawAxes();
    return pixelsOf(scene);
}

// The bare drop's own properties: both axes black over their whole ranges, every other black
// pixel within a pixel of the circle of radius |R|, everything else white.
inline std::string checkBareDrop(const Pixels& pixels, std::int32_t width, std::int32_t height,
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

// x² + y² to its low 32 bits, read as signed: the exact sum in 64 bits, then cut.
inline std::int32_t wrappedSquareSum(std::int32_t x, std::int32_t y) {
    const std::uint64_t sum = static_cast<std::uint64_t>(std::int64_t{x} * x) +
                              static_cast<std::uint64_t>(std::int64_t{y} * y);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(sum));
}

// One band's points against the construction's columns: strokes in order, each in ascending
// columns of its range; the unclipped ones (2, 5, 6) over every column from the first, and all
// of them when the band got past them; the clipped ones (1, 3, 4, 7) strictly inside the drop
// by the wrapping 32-bit test; the incident ray on one row; lines through the centre at (0, 0).
inline std::string checkStrokes(const std::vector<PlottedPoint>& points, std::int32_t width,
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

// TraceBand on its own: the same width and radius on a scene with no pixels to set, which draws
// nothing but reports every point.
struct BandTrace {
    std::vector<PlottedPoint> points;
    std::optional<optics::Extended> exitAngle;
    Outcome outcome;
};

inline BandTrace traceAlone(optics::Extended angle, std::int32_t radius, std::size_t band,
                            std::int32_t width) {
    BandTrace trace;
    raster::Scene scene;
    scene.setControlSize(width, 0);
    scene.resetScene(0);
    SequenceRecorder recorder;
    optics::NumberModelScope numberModel;
    trace.outcome = outcomeOf([&] {
        const optics::Band& row = optics::kBandTable[band];
        trace.exitAngle =
            optics::TraceBand(numberModel, angle, radius, optics::Extended(row.relativeIndex()),
                              row.colour, scene, &recorder);
    });
    trace.points = std::move(recorder.points);
    return trace;
}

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

inline std::uint64_t digestOf(const std::uint32_t* pixels, std::size_t count) {
    std::uint64_t digest = 0xCBF29CE484222325ull; // FNV-1a, a word at a time
    for (std::size_t i = 0; i < count; ++i)
        digest = (digest ^ pixels[i]) * 0x100000001B3ull;
    return digest;
}

// The state of the form; the digest is left 0 unless asked for.
inline FormState stateOf(const passes::HeadlessForm& form, bool digestPixels = true) {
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

// The same labels, Start and picture, pixel for pixel.
inline bool sameWindow(const passes::HeadlessForm& a, const passes::HeadlessForm& b) {
    const raster::Picture* pa = a.scene.picture();
    const raster::Picture* pb = b.scene.picture();
    if (stateOf(a, false) != stateOf(b, false) || (pa == nullptr) != (pb == nullptr))
        return false;
    return !pa || std::equal(pa->data(), pa->data() + std::int64_t{pa->width()} * pa->height(),
                             pb->data());
}

inline bool picturesEqual(const raster::Scene& scene, std::int32_t width, std::int32_t height,
                          const Pixels& expected) {
    const raster::Picture* p = scene.picture();
    return p && p->width() == width && p->height() == height &&
           std::equal(expected.begin(), expected.end(), p->data());
}

struct PassReport {
    Outcome recompute;
    Outcome clear;
    std::string problem; // empty when every property held
};

namespace detail {

inline void prepare(ProbeForm& form, const PassSetup& setup, bool recording) {
    form.scene.setControlSize(setup.width, setup.height);
    if (setup.earlierPicture) {
        form.radius = "7";
        outcomeOf([&] { passes::BitBtnCancellaClick(form); }); // no picture where it cannot be made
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

inline void setPoint(Pixels& pixels, std::int32_t width, std::int32_t height, PlottedPoint p,
                     raster::Colour colour) {
    const std::int64_t column = std::int64_t{width / 2} + p.x;
    const std::int64_t row = std::int64_t{height / 2} - p.y;
    if (column >= 0 && column < width && row >= 0 && row < height)
        pixels[static_cast<std::size_t>(row * width + column)] = colour.pixel();
}

inline bool pictureTooLarge(const PassSetup& setup) {
    return std::int64_t{setup.width} * setup.height * 4 > raster::Picture::kMaxBytes;
}

// The recompute pass on a recording form, against its parts; `bare` is the bare drop of the
// setup's size and radius, already checked.
inline std::string checkRecompute(const PassSetup& setup, const FormState& before,
                                  const Outcome& outcome, const ProbeForm& form,
                                  const Pixels& bare) {
    const std::optional<std::int32_t> radius = referenceIntFromText(setup.radius);
    // The pixels need a digest only where they must be unchanged.
    const FormState after = stateOf(form, !radius);
    auto recordersEmptyFrom = [&](std::size_t band) {
        for (; band < optics::kBandCount; ++band)
            if (!form.recorders[band].points.empty())
                return false;
        return true;
    };
    if (!radius) {
        const Outcome expected{"EConvertError", integerFailure(setup.radius)};
        if (outcome != expected)
            return "recompute: " + outcome.describe() + " where " + expected.describe();
        if (after != before)
            return "recompute: a radius that fails to read changed the window";
        if (form.angleReads != 0 || !recordersEmptyFrom(0))
            return "recompute: went on past a radius that fails to read";
        return "";
    }
    if (pictureTooLarge(setup)) {
        const Outcome expected{"EOutOfResources", "Out of system resources"};
        if (outcome != expected)
            return "recompute: " + outcome.describe() + " where " + expected.describe();
        if (after.hasPicture || after.captionVisible != before.captionVisible ||
            after.valueText != before.valueText || after.startEnabled != before.startEnabled)
            return "recompute: a picture that cannot be made left the wrong window";
        return "";
    }

    Pixels expectedPixels = bare;
    Outcome expected{"completed", ""};
    FormState expectedState = before;
    int expectedReads = 0;
    std::size_t band = 0;
    for (; band < optics::kBandCount; ++band) {
        if (!setup.ticked[band]) {
            if (!form.recorders[band].points.empty())
                return "recompute: an unticked band plotted";
            continue;
        }
        ++expectedReads;
        std::optional<optics::Extended> angle;
        const Outcome reading = outcomeOf([&] {
            optics::NumberModelScope numberModel;
            angle = optics::RealFromText(numberModel, setup.angle, setup.separator);
        });
        if (!angle) {
            if (reading != Outcome{"EConvertError", realFailure(setup.angle)})
                return "angle: " + reading.describe();
            expected = reading;
            break;
        }
        const BandTrace trace = traceAlone(*angle, *radius, band, setup.width);
        const std::string name = std::string(optics::kBandTable[band].key) + ": ";
        if (form.recorders[band].points != trace.points)
            return name + "the pass plotted other points than the band on its own";
        if (std::string problem =
                checkStrokes(trace.points, setup.width, *radius, trace.exitAngle.has_value());
            !problem.empty())
            return name + problem;
        for (const PlottedPoint& p : trace.points)
            setPoint(expectedPixels, setup.width, setup.height, p, optics::kBandTable[band].colour);
        if (!trace.exitAngle) {
            expected = trace.outcome;
            break;
        }
        const long double exitAngle = trace.exitAngle->value();
        if (!(std::fabs(exitAngle) <= std::numbers::pi_v<long double> / 2))
            return name + "exit angle beyond ±π/2";
        expectedState.captionVisible[band] = true;
        expectedState.valueText[band] = referenceRealToText(exitAngle, setup.separator);
    }
    if (band < optics::kBandCount && !recordersEmptyFrom(band + 1))
        return "recompute: a band after the failure plotted";
    if (outcome != expected)
        return "recompute: " + outcome.describe() + " where " + expected.describe();
    if (form.angleReads != expectedReads)
        return "recompute: the angle was read " + std::to_string(form.angleReads) + " times, not " +
               std::to_string(expectedReads);
    if (after.captionVisible != expectedState.captionVisible)
        return "recompute: wrong caption labels shown";
    for (std::size_t b = 0; b < optics::kBandCount; ++b)
        if (after.valueText[b] != expectedState.valueText[b])
            return "recompute: value label " + std::to_string(b) + " reads \"" +
                   after.valueText[b] + "\" where \"" + expectedState.valueText[b] + "\"";
    if (after.startEnabled != (outcome.kind == "completed" ? false : before.startEnabled))
        return "recompute: wrong state of Start";
    if (!picturesEqual(form.scene, setup.width, setup.height, expectedPixels))
        return "recompute: the picture is not the bare drop with the bands' points on it";
    return "";
}

// The clear command after the pass, on the same form.
inline std::string checkClear(const PassSetup& setup, const FormState& before,
                              const Outcome& outcome, const passes::HeadlessForm& form,
                              const Pixels& bare) {
    const std::optional<std::int32_t> radius = referenceIntFromText(setup.radius);
    const FormState after = stateOf(form, !radius);
    if (!radius) {
        const Outcome expected{"EConvertError", integerFailure(setup.radius)};
        if (outcome != expected)
            return "clear: " + outcome.describe() + " where " + expected.describe();
        if (after != before)
            return "clear: a radius that fails to read changed the window";
        return "";
    }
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

} // namespace detail

// Runs the recompute pass and then the clear command, with and without plot observers, and
// checks them all. Must not run inside a NumberModelScope of the caller's: it keeps its own.
inline PassReport checkPassThenClear(const PassSetup& setup) {
    PassReport report;
    ProbeForm plain;
    ProbeForm recording;
    detail::prepare(plain, setup, false);
    detail::prepare(recording, setup, true);
    const std::optional<std::int32_t> radius = referenceIntFromText(setup.radius);
    const FormState before = stateOf(recording, !radius);

    Pixels bare;
    if (radius && !detail::pictureTooLarge(setup)) {
        bare = bareDrop(setup.width, setup.height, *radius);
        report.problem = checkBareDrop(bare, setup.width, setup.height, *radius);
        if (!report.problem.empty())
            return report;
    }

    report.recompute = outcomeOf([&] { passes::BitBtnStartClick(recording); });
    const Outcome plainRecompute = outcomeOf([&] { passes::BitBtnStartClick(plain); });
    report.problem = detail::checkRecompute(setup, before, report.recompute, recording, bare);
    if (!report.problem.empty())
        return report;
    const FormState afterPass = stateOf(recording, !radius);
    if (plainRecompute != report.recompute || !sameWindow(plain, recording)) {
        report.problem = "recompute: without plot observers the pass ends otherwise (" +
                         plainRecompute.describe() + ") or leaves another window";
        return report;
    }

    for (SequenceRecorder& recorder : recording.recorders)
        recorder.points.clear();
    report.clear = outcomeOf([&] { passes::BitBtnCancellaClick(recording); });
    const Outcome plainClear = outcomeOf([&] { passes::BitBtnCancellaClick(plain); });
    report.problem = detail::checkClear(setup, afterPass, report.clear, recording, bare);
    if (!report.problem.empty())
        return report;
    for (const SequenceRecorder& recorder : recording.recorders)
        if (!recorder.points.empty()) {
            report.problem = "clear: a band plotted";
            return report;
        }
    if (plainClear != report.clear || !sameWindow(plain, recording))
        report.problem = "clear: without plot observers the command ends otherwise";
    return report;
}

} // namespace testing_support

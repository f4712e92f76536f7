// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optics/ray_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#include "numbers/text_conversion.h"
#include "optics/band_table.h"
#include "optics/exit_angle.h"
#include "raster/scene.h"
#include "tests/support/bare_drop.h"
#include "tests/support/extended_values.h"
#include "tests/support/one_reflection_optics.h"
#include "tests/support/plot_recorder.h"

namespace {

// Random inputs of a trace from every regime: angles of the window's range, near the rainbow
// ray, near the degenerate ones and far beyond 90; radii whose squares wrap; any band.
class RandomInputs {
  public:
    explicit RandomInputs(std::uint64_t seed) : random_(seed) {}

    std::uint64_t below(std::uint64_t bound) { return random_() % bound; }
    // One of the choices, each as likely.
    template <typename... Choices> auto pick(Choices... choices) {
        const std::array values{choices...};
        return values[below(values.size())];
    }
    long double angle() {
        return pick(std::uniform_real_distribution<long double>(-720, 720)(random_),
                    std::uniform_real_distribution<long double>(0, 90)(random_),
                    std::uniform_real_distribution<long double>(58.7L, 59.6L)(random_),
                    std::uniform_real_distribution<long double>(89, 127)(random_),
                    static_cast<long double>(static_cast<int>(below(181)) - 90),
                    std::uniform_real_distribution<long double>(-1e-6L, 1e-6L)(random_));
    }
    std::int32_t radius() {
        return static_cast<std::int32_t>(pick(
            static_cast<std::int64_t>(below(400)) - 200, std::int64_t{150}, std::int64_t{46340},
            std::int64_t{46341}, std::int64_t{65536}, std::int64_t{-65537},
            static_cast<std::int64_t>(static_cast<std::int32_t>(random_()))));
    }
    std::size_t band() { return below(7); }

  private:
    std::mt19937_64 random_;
};

using numbers::Extended;
using optics::kBandTable;
using testing_support::bitsOf;
using testing_support::PlotRecorder;
using testing_support::Point;

// One band traced on a fresh scene of the given size, as the recompute pass prepares it.
struct Trace {
    PlotRecorder recorder;
    raster::Scene scene;
    std::optional<Extended> exitAngle;
    std::string failure;

    Trace(long double alpha, std::int32_t radius, std::size_t band, std::int32_t width = 560,
          std::int32_t height = 536, bool observed = true) {
        numbers::NumberModelScope numberModel;
        scene.setPictureSize(width, height);
        scene.resetScene(radius);
        scene.drawAxes();
        try {
            exitAngle = optics::TraceBand(
                numberModel, Extended(alpha), radius, Extended(kBandTable[band].relativeIndex()),
                kBandTable[band].colour, scene, observed ? &recorder : nullptr);
        } catch (const std::runtime_error& e) {
            failure = e.what();
        }
    }
    std::string exitText() const {
        return exitAngle ? numbers::RealToText(*exitAngle, '.') : "failed: " + failure;
    }
};

using Counts = std::array<std::size_t, 7>;

TEST(TraceBand, StartUpValuesPerBand) {
    struct Row {
        const char* exitText;
        Counts counts;
    };
    const std::array<Row, 7> rows{{
        {"0.370203359774673", {75, 561, 214, 107, 281, 561, 33}},
        {"0.368916520066321", {75, 561, 214, 108, 281, 561, 32}},
        {"0.366863058986683", {75, 561, 214, 108, 281, 561, 32}},
        {"0.364178075503195", {75, 561, 215, 110, 281, 561, 31}},
        {"0.361250551584377", {75, 561, 215, 111, 281, 561, 30}},
        {"0.35720018274455", {75, 561, 215, 112, 281, 561, 29}},
        {"0.352674773521206", {75, 561, 215, 113, 281, 561, 28}},
    }};
    for (std::size_t band = 0; band < rows.size(); ++band) {
        SCOPED_TRACE(std::string(kBandTable[band].key));
        const Trace trace(60, 150, band);
        EXPECT_EQ(trace.exitText(), rows[band].exitText);
        EXPECT_EQ(trace.recorder.counts(), rows[band].counts);
    }
}

TEST(TraceBand, RossoStrokeEndsAtStartUpValues) {
    const Trace trace(60, 150, 0);
    const std::array<std::pair<Point, Point>, 7> ends{{
        {{-74, 128}, {0, 0}},
        {{-280, 130}, {280, 130}},
        {{-74, 130}, {139, 55}},
        {{33, -145}, {139, 53}},
        {{0, 0}, {280, 109}},
        {{-280, -432}, {280, 80}},
        {{0, 0}, {32, -145}},
    }};
    for (int stroke = 1; stroke <= 7; ++stroke) {
        SCOPED_TRACE(stroke);
        EXPECT_EQ(trace.recorder.stroke(stroke).front(), ends[stroke - 1].first);
        EXPECT_EQ(trace.recorder.stroke(stroke).back(), ends[stroke - 1].second);
    }
    // Column -75 rounds to row 130, and 75² + 130² = 22525 is not below 150² = 22500, so the
    // clipped stroke leaves that point out; below 151² = 22801 it is in.
    EXPECT_EQ(Trace(60, 151, 0).recorder.stroke(1).front(), (Point{-75, 130}));
    // The picture shows the band's colour where its strokes fall inside it.
    EXPECT_EQ(trace.scene.picture()->colourAt(280 - 74, 268 - 128), kBandTable[0].colour);
}

TEST(TraceBand, ExitAngleTexts) {
    struct Row {
        long double alpha;
        std::array<const char*, 7> texts;
    };
    const Row rows[] = {
        {1,
         {"0.00877961975494225", "0.00875992424813524", "0.00872847288020819",
          "0.00868730731839647", "0.0086423695047056", "0.0085801037421718",
          "0.00851040899290968"}},
        {30,
         {"0.246850006172521", "0.24624120997359", "0.245269190734508", "0.243997238158077",
          "0.242609101223323", "0.240686341595954", "0.238535055475655"}},
        {45,
         {"0.335141791616318", "0.334200000213257", "0.332696647664803", "0.330730030683486",
          "0.328584577165069", "0.325614205315534", "0.322292678361132"}},
        {59,
         {"0.370184724735742", "0.368920455070953", "0.36690295980055", "0.364264910475164",
          "0.361388441354559", "0.357408505718209", "0.352961512782059"}},
        {89,
         {"0.147079201144566", "0.145370096361825", "0.142644296975443", "0.139082945995338",
          "0.135203406057948", "0.129841870294678", "0.123859656513884"}},
        {90,
         {"0.129972890592342", "0.128263188227173", "0.125536438174488", "0.121973849535643",
          "0.118092967017665", "0.112729585425023", "0.106745325168234"}},
        {-60,
         {"-0.370203359774673", "-0.368916520066321", "-0.366863058986683", "-0.364178075503195",
          "-0.361250551584377", "-0.35720018274455", "-0.352674773521206"}},
    };
    for (const Row& row : rows)
        for (std::size_t band = 0; band < 7; ++band) {
            SCOPED_TRACE(testing::Message() << "alpha " << static_cast<double>(row.alpha) << " "
                                            << kBandTable[band].key);
            EXPECT_EQ(Trace(row.alpha, 150, band).exitText(), row.texts[band]);
        }
}

TEST(TraceBand, EveryWholeAngleUpToNinetyCompletes) {
    for (int alpha = 1; alpha <= 90; ++alpha)
        for (std::size_t band = 0; band < 7; ++band) {
            const Trace trace(alpha, 150, band);
            EXPECT_TRUE(trace.exitAngle)
                << "alpha " << alpha << " band " << band << ": " << trace.failure;
        }
}

// Where the arithmetic faults, with what the band had plotted by then.
TEST(TraceBand, FailuresAtTheirSteps) {
    struct Row {
        const char* name;
        long double alpha;
        std::int32_t radius;
        std::int32_t width;
        const char* message;
        Counts counts; // PlotPoint calls of strokes 1 to 7 before the failure
    };
    // clang-format off
    const Row rows[] = {
        {"alpha 0: exit and meeting point share x", 0, 150, 560,
         "Floating point division by zero", {150, 561, 299, 299, 281, 0, 0}},
        {"alpha 0, radius 1", 0, 1, 560, "Floating point division by zero", {1, 561, 1, 1, 281, 0, 0}},
        {"radius 0: 0/0 at the back point", 60, 0, 560, "Invalid floating point operation",
         {0, 561, 0, 0, 0, 0, 0}},
        {"radius 65536 wraps to a zero square", 60, 65536, 560, "Invalid floating point operation",
         {0, 561, 0, 0, 0, 0, 0}},
        {"radius 46341 wraps to a negative square", 60, 46341, 560,
         "Invalid floating point operation", {0, 0, 0, 0, 0, 0, 0}},
        {"alpha 90 on 1132 columns: |x*m1| >= 2^63", 90, 150, 1132,
         "Invalid floating point operation", {0, 0, 0, 0, 0, 0, 0}},
        {"alpha 1e400 overflows the double of a", 1e400L, 150, 560, "Floating point overflow",
         {0, 0, 0, 0, 0, 0, 0}},
        {"alpha 6e20: tangent out of range", 6e20L, 150, 560, "Invalid floating point operation",
         {0, 0, 0, 0, 0, 0, 0}},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Trace trace(row.alpha, row.radius, 0, row.width);
        EXPECT_FALSE(trace.exitAngle);
        EXPECT_EQ(trace.failure, row.message);
        EXPECT_EQ(trace.recorder.counts(), row.counts);
    }
}

TEST(TraceBand, AlphaZeroPlotsOnTheHorizontalAxis) {
    const Trace trace(0, 150, 3);
    for (int stroke = 1; stroke <= 5; ++stroke)
        for (const Point& p : trace.recorder.stroke(stroke))
            ASSERT_EQ(p.y, 0) << "stroke " << stroke;
    EXPECT_EQ(trace.recorder.stroke(3).front(), (Point{-149, 0}));
    EXPECT_EQ(trace.recorder.stroke(3).back(), (Point{149, 0}));
}

TEST(TraceBand, AlphaNinetyOnWidestPictureThatCompletes) {
    const Trace trace(90, 150, 0, 1131);
    EXPECT_EQ(trace.exitText(), "0.129972890592342");
    // The entry normal is nearly vertical; of its columns only the centre lands in the picture,
    // and the slope is negative, so the entry point is at the top of the drop.
    EXPECT_EQ(trace.recorder.stroke(1).back(), (Point{0, 0}));
    EXPECT_EQ(trace.recorder.stroke(2).front().y, 150);
}

TEST(TraceBand, IncidentRowAtThirtyDegreesForOddRadii) {
    const std::pair<std::int32_t, std::int32_t> rows[] = {{1, 0}, {3, 2}, {5, 2}, {9, 4}, {11, 6}};
    for (auto [radius, row] : rows) {
        const Trace trace(30, radius, 0);
        EXPECT_EQ(trace.recorder.stroke(2).front().y, row) << "radius " << radius;
    }
}

TEST(TraceBand, NegativeAngleMirrorsAllButTheExitNormal) {
    const Trace up(60, 150, 0);
    const Trace down(-60, 150, 0);
    for (int stroke = 1; stroke <= 6; ++stroke) {
        const auto& a = up.recorder.stroke(stroke);
        const auto& b = down.recorder.stroke(stroke);
        ASSERT_EQ(a.size(), b.size()) << "stroke " << stroke;
        for (std::size_t i = 0; i < a.size(); ++i)
            ASSERT_EQ(b[i], (Point{a[i].x, -a[i].y})) << "stroke " << stroke << " point " << i;
    }
    // The exit point lies above the axis and right of the centre, m7 > 0 picks the left half,
    // so the stroke runs from the centre away from the exit point.
    EXPECT_EQ(down.recorder.stroke(7).front(), (Point{-32, -145}));
    EXPECT_EQ(down.recorder.stroke(7).back(), (Point{0, 0}));
}

TEST(TraceBand, NegativeRadiusTracesAsPositive) {
    const Trace positive(60, 150, 2);
    const Trace negative(60, -150, 2);
    EXPECT_EQ(negative.exitText(), positive.exitText());
    EXPECT_EQ(negative.recorder.points, positive.recorder.points);
}

TEST(TraceBand, SteepExitNormalPutsOnlyTheCentreInThePicture) {
    // Verde at 50 degrees: the exit point lies just right of the bottom, m7 is about -1925, so
    // column 1 already rounds to row -1925 and lies outside the drop. Later columns whose squared
    // row wraps past 2^31 pass the clip and are handed on far outside the picture.
    const Trace trace(50, 150, 3);
    ASSERT_TRUE(trace.exitAngle);
    const auto& stroke = trace.recorder.stroke(7);
    ASSERT_GT(stroke.size(), 1u);
    EXPECT_EQ(stroke.front(), (Point{0, 0}));
    for (std::size_t i = 1; i < stroke.size(); ++i)
        EXPECT_GT(std::abs(static_cast<std::int64_t>(stroke[i].y)), 268) << "point " << i;
}

TEST(TraceBand, RadiusLargerThanThePictureClipsByTheDrop) {
    const Trace trace(60, 300, 0);
    ASSERT_TRUE(trace.exitAngle);
    // The reflected chord ends near the bottom of the drop, below the picture: those points are
    // handed on and the scene ignores them.
    const auto& chord = trace.recorder.stroke(4);
    EXPECT_TRUE(std::any_of(chord.begin(), chord.end(), [](Point p) { return p.y < -268; }));
    for (const Point& p : chord)
        EXPECT_LT(std::int64_t{p.x} * p.x + std::int64_t{p.y} * p.y, 300 * 300);
}

TEST(TraceBand, ZeroWidthPlotsTheSingleColumnZero) {
    const Trace trace(60, 150, 0, 0, 0);
    EXPECT_EQ(trace.recorder.stroke(2), (std::vector<Point>{{0, 130}}));
}

// The exit strokes of one reflection against geometric optics, for indices close to 1 as well:
// the exit ray runs through the exit point X at the slope of the exit direction, and the exit
// normal through the centre and X. Below about 1.18, the reflected chord of a large angle runs
// to the right of the back point, and X lies right of it too.
TEST(TracePath, OneReflectionLeavesWhereTheReflectedChordMeetsTheDropAgain) {
    struct Row {
        const char* name;
        long double index;
        long double alpha;
    };
    const Row rows[] = {
        {"1.05 at 55: the chord runs right", 1.05L, 55},
        {"1.05 at 70", 1.05L, 70},
        {"1.05 at 85", 1.05L, 85},
        {"1.05 at 90", 1.05L, 90},
        {"1.1 at 55: the chord runs left", 1.1L, 55},
        {"1.1 at 70: right", 1.1L, 70},
        {"1.1 at 90", 1.1L, 90},
        {"1.15 at 55: left", 1.15L, 55},
        {"1.15 at 85: right", 1.15L, 85},
        {"1.15 at 90: right", 1.15L, 90},
        {"1.17 at 75: right, near the bound", 1.17L, 75},
        {"1.5 at 80: left", 1.5L, 80},
        {"Rosso at 60", kBandTable[0].relativeIndex(), 60},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        numbers::NumberModelScope numberModel;
        raster::Scene scene;
        scene.setPictureSize(560, 536);
        scene.resetScene(150);
        PlotRecorder recorder;
        optics::TracePath(numberModel, Extended(row.alpha), 150, Extended(row.index), 1,
                          optics::StrokeSet::all(), kBandTable[0].colour, scene, &recorder);
        const testing_support::OneReflectionExit exit =
            testing_support::closedFormExit(row.alpha, row.index, 150);
        // A row is the rounded model line, within half a row of the exact one.
        const long double tolerance = 0.5L + 1e-6L;
        EXPECT_EQ(testing_support::offTheLine(recorder.stroke(6), exit.exitSlope, exit.x, exit.y,
                                              tolerance),
                  "");
        EXPECT_EQ(
            testing_support::offTheLine(recorder.stroke(7), exit.normalSlope, 0, 0, tolerance), "");
    }
}

} // namespace

namespace {

// Without an observer the columns that cannot change a pixel are skipped; with one, every
// column is drawn. Both must end alike and leave the same picture.
testing::AssertionResult sameWithoutObserver(long double alpha, std::int32_t radius,
                                             std::size_t band, std::int32_t width,
                                             std::int32_t height) {
    const Trace observed(alpha, radius, band, width, height);
    const Trace plain(alpha, radius, band, width, height, false);
    if (plain.failure != observed.failure)
        return testing::AssertionFailure()
               << "fails with \"" << plain.failure << "\" where \"" << observed.failure << "\"";
    if (plain.exitAngle.has_value() != observed.exitAngle.has_value())
        return testing::AssertionFailure() << "completes otherwise";
    if (!testing_support::samePicture(plain.scene, observed.scene))
        return testing::AssertionFailure() << "leaves another picture";
    return testing::AssertionSuccess();
}

TEST(TraceBand, SkippingInvisibleColumnsChangesNoPixel) {
    struct Row {
        long double alpha;
        std::int32_t radius, width, height;
    };
    // clang-format off
    const Row rows[] = {
        {60, 150, 560, 536},  {60, 300, 560, 536},   {60, 2000, 560, 536}, {90, 150, 560, 536},
        {90, 150, 1132, 536}, {50, 150, 560, 536},   {-60, 150, 100, 300}, {0, 150, 560, 536},
        {30, 11, 561, 537},   {60, 46340, 800, 600}, {60, 46341, 800, 600}, {120, 150, 560, 536},
        {1, 150, 3840, 2160}, {60, 65537, 560, 536}, {60, 150, 1, 1},      {45, -150, 2, 3},
        {1e-3L, 150, 560, 536}, {89.999L, 150, 560, 536}, {200, 150, 560, 536}, {60, 150, 70000, 3},
    };
    // clang-format on
    for (const Row& row : rows)
        for (std::size_t band = 0; band < 7; ++band)
            EXPECT_TRUE(sameWithoutObserver(row.alpha, row.radius, band, row.width, row.height))
                << "alpha " << static_cast<double>(row.alpha) << " R " << row.radius << " "
                << row.width << "x" << row.height << " band " << band;
}

// The same comparison over random inputs from every regime, pictures from empty to very wide.
TEST(TraceBand, SkippingInvisibleColumnsChangesNoPixelOnRandomInputs) {
    RandomInputs inputs(20261222);
    for (int trial = 0; trial < 3000; ++trial) {
        const long double alpha = inputs.angle();
        const std::int32_t radius = inputs.radius();
        const auto width = static_cast<std::int32_t>(
            inputs.pick(inputs.below(4), inputs.below(700), std::uint64_t{70001}));
        const auto height = static_cast<std::int32_t>(
            width > 70000 ? 1 + inputs.below(3) : inputs.pick(inputs.below(4), inputs.below(700)));
        const std::size_t band = inputs.band();
        ASSERT_TRUE(sameWithoutObserver(alpha, radius, band, width, height))
            << "alpha " << static_cast<double>(alpha) << " R " << radius << " " << width << "x"
            << height << " band " << band;
    }
}

} // namespace

namespace {

// What the undrawn trace gives for one band: its exit angle's bits, or its failure.
struct UndrawnOutcome {
    std::optional<std::pair<std::uint64_t, std::uint16_t>> bits;
    std::string failure;
};

UndrawnOutcome undrawn(long double alpha, std::int32_t radius, std::size_t band,
                       std::int32_t width) {
    numbers::NumberModelScope numberModel;
    UndrawnOutcome outcome;
    try {
        optics::UndrawnTrace trace(numberModel, Extended(alpha), radius, width);
        outcome.bits = bitsOf(trace.exitAngle(Extended(kBandTable[band].relativeIndex())).value());
    } catch (const std::runtime_error& e) {
        outcome.failure = e.what();
    }
    return outcome;
}

Extended exitAngleUndrawn(long double alpha, std::int32_t radius, std::size_t band) {
    numbers::NumberModelScope numberModel;
    return optics::ExitAngle(numberModel, Extended(alpha), radius,
                             Extended(kBandTable[band].relativeIndex()));
}

// TraceBand against both undrawn forms: the same bits wherever it completes, and for the full
// undrawn trace the same failure wherever it fails.
testing::AssertionResult undrawnAsTraced(long double alpha, std::int32_t radius, std::size_t band,
                                         std::int32_t width) {
    const Trace traced(alpha, radius, band, width, 3, false);
    const UndrawnOutcome outcome = undrawn(alpha, radius, band, width);
    if (!traced.exitAngle) {
        if (outcome.failure != traced.failure)
            return testing::AssertionFailure() << "traced fails with \"" << traced.failure
                                               << "\", undrawn with \"" << outcome.failure << "\"";
        return testing::AssertionSuccess();
    }
    if (outcome.bits != bitsOf(traced.exitAngle->value()))
        return testing::AssertionFailure() << "undrawn trace gives other bits than "
                                           << traced.exitText() << " (" << outcome.failure << ")";
    try {
        if (bitsOf(exitAngleUndrawn(alpha, radius, band).value()) !=
            bitsOf(traced.exitAngle->value()))
            return testing::AssertionFailure() << "ExitAngle gives other bits";
    } catch (const std::runtime_error& e) {
        return testing::AssertionFailure() << "ExitAngle fails with " << e.what();
    }
    return testing::AssertionSuccess();
}

TEST(UndrawnPath, AsTracedOnATable) {
    struct Row {
        long double alpha;
        std::int32_t radius, width;
    };
    // clang-format off
    const Row rows[] = {
        // The texts of the tables above; the failures of every step and stroke.
        {1, 150, 560}, {30, 150, 560}, {45, 150, 560}, {59, 150, 560}, {60, 150, 560},
        {89, 150, 560}, {90, 150, 560}, {-60, 150, 560}, {90, 150, 1131}, {90, 150, 1132},
        {0, 150, 560}, {0, 1, 560}, {60, 0, 560}, {60, 65536, 560}, {60, 46341, 560},
        {1e400L, 150, 560}, {6e20L, 150, 560}, {50, 150, 560}, {30, 11, 561}, {60, 300, 560},
        {60, -150, 560}, {120, 150, 560}, {126, 150, 560}, {200, 150, 560}, {60, 150, 0},
        {59.55L, 150, 560}, {1e-3L, 150, 560}, {89.999L, 150, 560}, {270, 150, 560},
    };
    // clang-format on
    for (const Row& row : rows)
        for (std::size_t band = 0; band < 7; ++band)
            EXPECT_TRUE(undrawnAsTraced(row.alpha, row.radius, band, row.width))
                << "alpha " << static_cast<double>(row.alpha) << " R " << row.radius << " W "
                << row.width << " band " << band;
}

// Random inputs from every regime, as for the skipped columns above.
TEST(UndrawnPath, AsTracedOnRandomInputs) {
    RandomInputs inputs(20261223);
    for (int trial = 0; trial < 4000; ++trial) {
        const long double alpha = inputs.angle();
        const std::int32_t radius = inputs.radius();
        const auto width = static_cast<std::int32_t>(
            inputs.pick(std::uint64_t{560}, inputs.below(4), inputs.below(2000)));
        const std::size_t band = inputs.band();
        ASSERT_TRUE(undrawnAsTraced(alpha, radius, band, width))
            << "alpha " << static_cast<double>(alpha) << " R " << radius << " W " << width
            << " band " << band;
    }
}

// ExitAngle stops at the back point, so it gives B's polar angle where a later step fails: at
// α = 0, B = (R, R·2^-64), and TraceBand fails at the meeting point.
TEST(UndrawnPath, ExitAngleWhereTheMeetingPointFails) {
    EXPECT_EQ(Trace(0, 150, 0).failure, "Floating point division by zero");
    for (std::size_t band = 0; band < 7; ++band)
        EXPECT_EQ(exitAngleUndrawn(0, 150, band).value(), 0x1p-64L) << "band " << band;
    // Its own steps fail as TraceBand's do: a zero square of the radius is 0 ÷ 0 at the normal
    // through the back point.
    EXPECT_THROW(exitAngleUndrawn(60, 0, 0), numbers::EInvalidOp);
    EXPECT_THROW(exitAngleUndrawn(1e400L, 150, 0), numbers::EOverflow);
}

} // namespace

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The drawn path of one reflection against a plain transcription of its construction, column by
// column, over a dense grid of angles (the failing and degenerate ones included), radii and
// indices. The transcription ends the reflected chord at the meeting point the test chooses:
// the lower one, as every band's path does, or the upper one, where the ray enters at its angle
// and the lower one is the back point itself rather than where the chord meets the drop again.
// The bands' paths must be the lower end's at every input: pixels, values and failures alike.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "numbers/extended.h"
#include "numbers/wrapping.h"
#include "optics/band_table.h"
#include "optics/exit_angle.h"
#include "optics/ray_path.h"
#include "raster/scene.h"
#include "tests/support/plot_recorder.h"

namespace {

using numbers::Extended;
using numbers::store;
using optics::Stroke;
using testing_support::PlottedPoint;

// The two points where a line meets the circle: the lower x and the upper x.
enum class MeetingPoint { Lower, Upper };

// What a trace gives: every point in call order, the exit angle's value or the failure.
struct Outcome {
    std::vector<PlottedPoint> points;
    std::optional<long double> exitAngle;
    std::string failure;
};

bool sameOutcome(const Outcome& a, const Outcome& b) {
    if (a.failure != b.failure || a.points != b.points ||
        a.exitAngle.has_value() != b.exitAngle.has_value())
        return false;
    // Bit for bit: equal values, and the same sign for a zero.
    return !a.exitAngle || (*a.exitAngle == *b.exitAngle &&
                            std::signbit(*a.exitAngle) == std::signbit(*b.exitAngle));
}

// The construction written out step by step, every column of every stroke formed and clip-tested
// on its own.
class Transcription {
  public:
    Transcription(std::int32_t radius, std::int32_t width, Outcome& outcome)
        : r2_(numbers::wrappingMul(radius, radius)), h_(width / 2), outcome_(outcome) {}

    void stroke(Stroke stroke, double m, double q, std::int32_t first, std::int32_t last,
                bool clipped) {
        for (std::int32_t x = first; x <= last; ++x) {
            const std::int32_t y =
                numbers::low32(numbers::x87Round(Extended(x) * Extended(m) + Extended(q)));
            const std::int32_t sum =
                numbers::wrappingAdd(numbers::wrappingMul(x, x), numbers::wrappingMul(y, y));
            if (!clipped || sum < r2_)
                outcome_.points.push_back({stroke, x, y});
        }
    }

    double cut(double m, double q, MeetingPoint side) const {
        const Extended t1 = Extended(q) * Extended(q) - Extended(r2_);
        const Extended t2 = (Extended(m) * Extended(m) + Extended(1)) * t1;
        const Extended p = Extended(m) * Extended(q);
        const Extended s = numbers::checkedSqrt(p * p - t2);
        const Extended n = side == MeetingPoint::Lower ? -Extended(m) * Extended(q) - s
                                                       : s + -Extended(m) * Extended(q);
        return store(n / (Extended(m) * Extended(m) + Extended(1)));
    }

    std::int32_t h() const { return h_; }

  private:
    std::int32_t r2_;
    std::int32_t h_;
    Outcome& outcome_;
};

// What the transcription finds on its way, for choosing the exit end.
struct Findings {
    bool reachedTheBack = false;
    bool entersAtItsAngle = false;    // E on the side of the axis that sin(a) gives it
    bool lowerIsTheBackPoint = false; // the lower meeting point is nearer B than the upper
};

Outcome transcribe(long double alpha, std::int32_t radius, long double index, std::int32_t width,
                   MeetingPoint exitPoint, Findings* findings = nullptr) {
    numbers::NumberModelScope numberModel;
    Outcome outcome;
    Transcription drop(radius, width, outcome);
    const std::int32_t h = drop.h();
    try {
        const double a = store(numbers::rad(Extended(alpha)));
        const Extended piTilde = numbers::rad(Extended(180));
        const double m1 = store(numbers::x87Tan(piTilde - Extended(a)));
        drop.stroke(Stroke::EntryNormal, m1, 0, -h, 0, true);
        const double x1 = drop.cut(m1, 0, MeetingPoint::Lower);
        const double y1 = store(Extended(m1) * Extended(x1) + Extended(0.0));
        const double q2 = y1;
        drop.stroke(Stroke::IncidentRay, 0, q2, -h, h, false);
        const Extended sinA = numbers::x87Sin(Extended(a));
        const double beta = store(numbers::arcsin(sinA / Extended(index)));
        const double m3 = store(numbers::x87Tan(piTilde - Extended(a) + Extended(beta)));
        const double q3 = store(Extended(y1) - Extended(m3) * Extended(x1));
        drop.stroke(Stroke::RefractedRay, m3, q3, -h, h, true);
        const double m4 = store(numbers::x87Tan(Extended(3) * Extended(beta) - Extended(a)));
        const double x2 = drop.cut(m3, q3, MeetingPoint::Upper);
        const double y2 = store(Extended(m3) * Extended(x2) + Extended(q3));
        const double q4 = store(Extended(y2) - Extended(m4) * Extended(x2));
        drop.stroke(Stroke::ReflectedRay, m4, q4, -h, h, true);
        const double m5 = store(Extended(y2) / Extended(x2));
        drop.stroke(Stroke::BackNormal, m5, 0, 0, h, false);
        if (findings) {
            findings->reachedTheBack = true;
            findings->entersAtItsAngle =
                !((y1 < 0 && sinA.value() > 0) || (y1 > 0 && sinA.value() < 0));
            const auto fromBack = [&](double x) {
                const long double dx = x - x2, dy = static_cast<long double>(m4) * x + q4 - y2;
                return dx * dx + dy * dy;
            };
            findings->lowerIsTheBackPoint = fromBack(drop.cut(m4, q4, MeetingPoint::Lower)) <
                                            fromBack(drop.cut(m4, q4, MeetingPoint::Upper));
        }
        const double x3 = drop.cut(m4, q4, exitPoint);
        const double y3 = store(Extended(m4) * Extended(x3) + Extended(q4));
        const double xM = store((Extended(q2) - Extended(0.0)) / (Extended(m5) - Extended(0.0)));
        const double yM = store(Extended(m5) * Extended(xM) + Extended(0.0));
        const double m6 = store((Extended(y3) - Extended(yM)) / (Extended(x3) - Extended(xM)));
        const double q6 = store(Extended(yM) - Extended(m6) * Extended(xM));
        drop.stroke(Stroke::ExitRay, m6, q6, -h, h, false);
        const double m7 = store(Extended(y3) / Extended(x3));
        if (m7 < 0)
            drop.stroke(Stroke::ExitNormal, m7, 0, 0, h, true);
        else
            drop.stroke(Stroke::ExitNormal, m7, 0, -h, 0, true);
        outcome.exitAngle = numbers::x87Atan2(Extended(m5), Extended(1)).value();
    } catch (const std::runtime_error& e) {
        outcome.failure = e.what();
    }
    return outcome;
}

// The band's way: TraceBand's order-1 path on a fresh scene, every point observed.
Outcome traced(long double alpha, std::int32_t radius, long double index, std::int32_t width) {
    numbers::NumberModelScope numberModel;
    raster::Scene scene;
    scene.setPictureSize(width, width);
    scene.resetScene(radius);
    scene.drawAxes();
    testing_support::PlotRecorder recorder;
    Outcome outcome;
    try {
        outcome.exitAngle = optics::TraceBand(numberModel, Extended(alpha), radius, Extended(index),
                                              optics::kBandTable[0].colour, scene, &recorder)
                                .value();
    } catch (const std::runtime_error& e) {
        outcome.failure = e.what();
    }
    outcome.points = recorder.points;
    return outcome;
}

// The undrawn trace of the sweeps ends as the drawn one: the same value or the same failure.
bool undrawnAsTraced(const Outcome& drawn, long double alpha, std::int32_t radius,
                     long double index, std::int32_t width) {
    numbers::NumberModelScope numberModel;
    Outcome undrawn;
    try {
        optics::UndrawnTrace trace(numberModel, Extended(alpha), radius, width);
        undrawn.exitAngle = trace.exitAngle(Extended(index)).value();
    } catch (const std::runtime_error& e) {
        undrawn.failure = e.what();
    }
    undrawn.points = drawn.points;
    return sameOutcome(undrawn, drawn);
}

// Every quarter degree over two turns each way, and the angles where the construction fails or
// turns: 0 and its neighbours, ±90 and their neighbours, the degenerate ones above 90, and
// angles far beyond a turn up to those whose tangent or double is out of range.
std::vector<long double> gridOfAngles() {
    std::vector<long double> angles;
    for (int quarter = -4 * 720; quarter <= 4 * 720; ++quarter)
        angles.push_back(quarter / 4.0L);
    for (const long double near : {0.0L, 90.0L, -90.0L, 270.0L, 180.0L})
        for (const long double offset : {1e-300L, 1e-12L, 1e-9L, 1e-6L, 1e-3L})
            for (const long double sign : {-1.0L, 1.0L})
                angles.push_back(near + sign * offset);
    for (const long double far : {59.39L, 59.55L, 100.0L, 113.3L, 126.0L, 1e4L, 123456.789L, 1e10L,
                                  1e15L, 1e18L, 5e20L, 6e20L, 1e300L, 1e400L})
        for (const long double sign : {-1.0L, 1.0L})
            angles.push_back(sign * far);
    return angles;
}

// The radii: one pixel, the start-up radius, one beyond the picture, a negative one and one
// whose square wraps.
constexpr std::int32_t kRadii[] = {1, 150, 300, -5, 100000};

// One index's paths over the grid: each as the transcription gives it with the exit end the
// test chooses; `upperEnds` counts those that took the upper end.
void compareOverTheGrid(long double index, bool mayTakeTheUpperEnd, std::int32_t width,
                        int& upperEnds) {
    upperEnds = 0;
    for (const std::int32_t radius : kRadii)
        for (const long double alpha : gridOfAngles()) {
            SCOPED_TRACE(testing::Message() << "alpha " << static_cast<double>(alpha) << " R "
                                            << radius << " n " << static_cast<double>(index));
            Findings findings;
            const Outcome lower =
                transcribe(alpha, radius, index, width, MeetingPoint::Lower, &findings);
            // The classification of the entry agrees with the angle's turn away from the
            // boundaries at ±90 and the artefact of tiny angles, where tan(π̃) = 2^-64 puts E
            // a hair below the axis.
            const long double turn = std::remainder(alpha, 360.0L);
            if (findings.reachedTheBack && std::fabs(alpha) < 1e4L &&
                std::fabs(std::fabs(turn) - 90) > 1e-6L && std::fabs(turn) > 1e-6L) {
                EXPECT_EQ(findings.entersAtItsAngle, std::fabs(turn) < 90);
            }
            const bool upper = findings.entersAtItsAngle && findings.lowerIsTheBackPoint;
            if (upper) {
                ++upperEnds;
                EXPECT_TRUE(mayTakeTheUpperEnd);
            }
            const Outcome expected =
                upper ? transcribe(alpha, radius, index, width, MeetingPoint::Upper) : lower;
            const Outcome drawn = traced(alpha, radius, index, width);
            ASSERT_TRUE(sameOutcome(drawn, expected))
                << (upper ? "upper" : "lower") << " end; drawn \"" << drawn.failure
                << "\", expected \"" << expected.failure << "\", " << drawn.points.size()
                << " points against " << expected.points.size();
            ASSERT_TRUE(undrawnAsTraced(drawn, alpha, radius, index, width));
        }
}

// A picture narrower than the window's keeps the dense grid quick; the window's own width has
// its own, coarser test below.
constexpr std::int32_t kNarrowWidth = 96;

TEST(OneReflectionAgainstItsTranscription, EveryBandKeepsTheLowerEnd) {
    for (const optics::Band& band : optics::kBandTable) {
        SCOPED_TRACE(std::string(band.key));
        int upperEnds = 0;
        compareOverTheGrid(band.relativeIndex(), false, kNarrowWidth, upperEnds);
        EXPECT_EQ(upperEnds, 0);
    }
}

TEST(OneReflectionAgainstItsTranscription, IndicesCloseToOneTakeTheFarEnd) {
    // Below about 1.18 some angles take the upper end; from there on none does.
    for (const long double index :
         {1.0001L, 1.05L, 1.1L, 1.155L, 1.17L, 1.19L, 1.25L, 1.5L, 2.0L}) {
        SCOPED_TRACE(static_cast<double>(index));
        int upperEnds = 0;
        compareOverTheGrid(index, true, kNarrowWidth, upperEnds);
        if (index < 1.18L)
            EXPECT_GT(upperEnds, 0);
        else
            EXPECT_EQ(upperEnds, 0);
    }
}

TEST(OneReflectionAgainstItsTranscription, OnTheWindowsPicture) {
    for (const long double index :
         {1.05L, optics::kBandTable[0].relativeIndex(), optics::kBandTable[6].relativeIndex()})
        for (const long double alpha : {-120.0L, -60.0L, 0.0L, 30.0L, 60.0L, 75.0L, 89.0L, 90.0L,
                                        100.0L, 126.0L, 200.0L, 1e10L}) {
            SCOPED_TRACE(testing::Message() << "alpha " << static_cast<double>(alpha) << " n "
                                            << static_cast<double>(index));
            Findings findings;
            const Outcome lower =
                transcribe(alpha, 150, index, 560, MeetingPoint::Lower, &findings);
            const bool upper = findings.entersAtItsAngle && findings.lowerIsTheBackPoint;
            const Outcome expected =
                upper ? transcribe(alpha, 150, index, 560, MeetingPoint::Upper) : lower;
            EXPECT_TRUE(sameOutcome(traced(alpha, 150, index, 560), expected));
        }
}

} // namespace

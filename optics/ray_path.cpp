// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optics/ray_path.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "optics/ray_steps.h"
#include "optics/wrapping.h"

namespace optics {

namespace {

// round(x·m + q) for a run of columns x = first, first + 1, …, first + count − 1: x·m, then
// + q, each rounded to extended, then to the nearest whole number. No overflow check is needed:
// |x| < 2^31 and m, q are doubles, so each sum lies far inside the extended range. A sum whose
// nearest whole number is outside the 64-bit range leaves the integer indefinite INT64_MIN,
// which the caller must check. Four x87 instructions per column, with m and q read straight from
// their doubles (exact); the rows are formed apart from the plotting so that no pixel store sits
// between an x87 store and the load of its result, which costs a stall per column.
void roundLineRun(std::int32_t first, std::int32_t count, double m, double q, std::int64_t* rows) {
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t x = first + i;
        asm("fildl %1\n\t"
            "fmull %2\n\t"
            "faddl %3\n\t"
            "fistpll %0"
            : "=m"(rows[i])
            : "m"(x), "m"(m), "m"(q));
    }
}

// A sink that tells the observer of every point, stroke by stroke, and then hands them on.
class ObservedSink final : public raster::PlotSink {
  public:
    ObservedSink(raster::PlotSink& sink, PlotObserver& observer)
        : sink_(sink), observer_(observer) {}

    raster::PictureSize pictureSize() const override { return sink_.pictureSize(); }
    bool wantsEveryPoint() const override { return true; }
    void beginStroke(int number, raster::Colour colour) override {
        stroke_ = static_cast<Stroke>(number);
        sink_.beginStroke(number, colour);
    }
    void plotPoints(std::span<const raster::PlotPoint> points) override {
        for (const raster::PlotPoint& p : points)
            observer_.plotted(stroke_, p.x, p.y);
        sink_.plotPoints(points);
    }
    void plotRow(std::int32_t first, std::int32_t last, std::int32_t y) override {
        for (std::int64_t x = first; x <= last; ++x)
            observer_.plotted(stroke_, static_cast<std::int32_t>(x), y);
        sink_.plotRow(first, last, y);
    }

  private:
    raster::PlotSink& sink_;
    PlotObserver& observer_;
    Stroke stroke_ = Stroke::EntryNormal;
};

// One call's drawing context: the wrapped square of the radius, the picture's size and the
// sink with the band's colour.
class Construction {
  public:
    Construction(std::int32_t dropRadius, raster::Colour colour, raster::PlotSink& sink)
        : radiusSquared_(wrappingMul(dropRadius, dropRadius)), picture_(sink.pictureSize()),
          halfWidth_(picture_.width / 2), everyPoint_(sink.wantsEveryPoint()), colour_(colour),
          sink_(sink) {}

    ColumnRange leftHalf() const { return {-halfWidth_, 0}; }
    ColumnRange rightHalf() const { return {0, halfWidth_}; }
    ColumnRange fullWidth() const { return {-halfWidth_, halfWidth_}; }

    // Strictly inside the circle x² + y² = R2, each square and the sum wrapping at 32 bits.
    bool insideDrop(std::int32_t x, std::int32_t y) const {
        return wrappingAdd(wrappingMul(x, x), wrappingMul(y, y)) < radiusSquared_;
    }

    // One pixel per column of the line y = m·x + q, in ascending x. A column whose row is
    // outside the 64-bit range fails there, after the columns before it have been plotted.
    void drawStroke(Stroke stroke, double m, double q, ColumnRange range, bool clipped) {
        sink_.beginStroke(static_cast<int>(stroke), colour_);
        // Only a sink that wants every point sees those that change no pixel, so for any other
        // the columns that cannot change a pixel are left out; most of them, on a large picture.
        if (!everyPoint_)
            range = columnsThatCanShow(m, q, range, clipped);
        if (m == 0 && !clipped)
            drawLevelStroke(q, range);
        else
            drawColumns(m, q, range, clipped);
    }

    // The points go to the sink a run of columns at a time.
    void drawColumns(double m, double q, ColumnRange range, bool clipped) {
        constexpr std::int32_t kRun = 256;
        std::int64_t rows[kRun];
        raster::PlotPoint points[kRun];
        for (std::int64_t start = range.first; start <= range.last; start += kRun) {
            const auto first = static_cast<std::int32_t>(start);
            const auto count =
                static_cast<std::int32_t>(std::min<std::int64_t>(kRun, range.last - start + 1));
            roundLineRun(first, count, m, q, rows);
            std::size_t pending = 0;
            for (std::int32_t i = 0; i < count; ++i) {
                const std::int32_t x = first + i;
                std::int64_t row = rows[i];
                // The indefinite value: formed again, round() throws when it is out of range,
                // after the columns before this one have gone to the sink.
                if (row == std::numeric_limits<std::int64_t>::min()) [[unlikely]] {
                    sink_.plotPoints({points, pending});
                    pending = 0;
                    row = round(Extended(x) * Extended(m) + Extended(q));
                }
                const std::int32_t y = low32(row);
                if (clipped && !insideDrop(x, y))
                    continue;
                points[pending++] = {x, y};
            }
            if (pending > 0)
                sink_.plotPoints({points, pending});
        }
    }

    // A level line: x·0 + q is q in every column (x·0 is a zero, and a zero plus q is q), so
    // its one row is formed once and the columns are plotted along it. Columns past ±2^31
    // cannot occur here: the range lies within ±W/2.
    void drawLevelStroke(double q, ColumnRange range) {
        const std::int32_t y = low32(round(Extended(q)));
        sink_.plotRow(range.first, range.last, y);
    }

    // The part of `range` outside which no column of y = m·x + q can fail or set a pixel of
    // the picture; the whole range where that cannot be shown cheaply. It rests on the row
    // round(x·m + q) being monotonic in x, since every rounding on the way is.
    ColumnRange columnsThatCanShow(double m, double q, ColumnRange range, bool clipped) const {
        if (range.first > range.last)
            return range;
        const auto rowAt = [m, q](std::int32_t x) {
            std::int64_t row;
            roundLineRun(x, 1, m, q, &row);
            return row;
        };
        constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
        constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
        // Rows within 32 bits at both ends are so in between: then nothing fails and no row
        // wraps around into the picture. Otherwise every column is drawn, and fails, as it comes.
        for (std::int64_t end : {rowAt(range.first), rowAt(range.last)})
            if (end < kInt32Min || end > kInt32Max)
                return range;

        // Drop coordinates of the picture's bottom and top rows.
        const std::int64_t lowest = std::int64_t{picture_.height / 2} - picture_.height + 1;
        const std::int64_t highest = picture_.height / 2;
        // The hints are where the line meets the rows half a pixel beyond the picture; they are
        // only guesses, which the searches confirm with the exact rows.
        const auto hint = [m, q](double boundary) { return (boundary - q) / m; };
        const double below = static_cast<double>(lowest) - 0.5;
        const double above = static_cast<double>(highest) + 0.5;
        ColumnRange shown = range;
        if (m < 0) {
            shown.first = firstColumnWhere(range, hint(above),
                                           [&](std::int32_t x) { return rowAt(x) <= highest; });
            shown.last = firstColumnWhere(range, hint(below),
                                          [&](std::int32_t x) { return rowAt(x) < lowest; }) -
                         1;
        } else {
            shown.first = firstColumnWhere(range, hint(below),
                                           [&](std::int32_t x) { return rowAt(x) >= lowest; });
            shown.last = firstColumnWhere(range, hint(above),
                                          [&](std::int32_t x) { return rowAt(x) > highest; }) -
                         1;
        }

        // Inside the picture, with both sides under 2^15, x² + y² cannot wrap, so a point of
        // the stroke inside the drop lies in the disc x² + y² < R2 and within half a pixel
        // (and the rounding of the row) of the line: its column lies in the x-extent of that
        // strip's part of the disc.
        if (clipped && halfWidth_ < 32768 && picture_.height < 65536) {
            if (radiusSquared_ <= 0)
                return {0, -1};
            const ColumnRange chord = stripAcrossDrop(m, q);
            shown.first = std::max(shown.first, chord.first);
            shown.last = std::min(shown.last, chord.last);
        }
        return shown;
    }

    // The columns, widened by one on each side, of the part of the disc x² + y² < R2 (R2 > 0)
    // that lies within half a pixel (and the rounding of the row) of y = m·x + q vertically. A
    // convex region: its extreme x are where the strip's edges cross the circle, or the circle's
    // own leftmost and rightmost points when the strip covers them. An estimate in double, hence
    // the widening; the columns inside are tested exactly.
    ColumnRange stripAcrossDrop(double m, double q) const {
        const ColumnRange everything{-halfWidth_ - 1, halfWidth_ + 1};
        if (!(std::fabs(m) < 1e150)) // m² would overflow: no estimate
            return everything;
        const double r2 = radiusSquared_;
        const double r = std::sqrt(r2);
        const double halfStrip = 0.5 + 1e-6 + 0x1p-50 * (std::fabs(m) * halfWidth_ + std::fabs(q));
        const double a = m * m + 1;
        double low = std::numeric_limits<double>::infinity(), high = -low;
        const auto take = [&](double x) {
            low = std::min(low, x);
            high = std::max(high, x);
        };
        for (double edge : {q - halfStrip, q + halfStrip}) {
            // The roots of (m² + 1)·x² + 2·m·edge·x + edge² − R2, with the discriminant in the
            // form that does not cancel.
            const double quarterDiscriminant = a * r2 - edge * edge;
            if (quarterDiscriminant >= 0) {
                const double root = std::sqrt(quarterDiscriminant);
                take((-m * edge - root) / a);
                take((-m * edge + root) / a);
            }
        }
        for (double x : {-r, r})
            if (std::fabs(m * x + q) <= halfStrip)
                take(x);
        if (!(low <= high) || !std::isfinite(low) || !std::isfinite(high))
            return {0, -1};
        const double margin = 1 + 1e-9 * r;
        const double limit = halfWidth_ + 1.0;
        return {static_cast<std::int32_t>(std::clamp(low - margin, -limit, limit)),
                static_cast<std::int32_t>(std::clamp(high + margin, -limit, limit))};
    }

    // The first column of `range` where a monotonic false-then-true predicate holds, or one past
    // the range. `guess` is where it probably changes: two probes confirm a good guess, and a
    // bad one only narrows the bisection.
    template <class Predicate>
    static std::int32_t firstColumnWhere(ColumnRange range, double guess, Predicate holds) {
        // The answer lies in [low, high]; high is one past the range.
        std::int64_t low = range.first, high = std::int64_t{range.last} + 1;
        if (std::isfinite(guess) && low < high) {
            const auto column = static_cast<std::int64_t>(std::clamp(
                std::ceil(guess), static_cast<double>(low), static_cast<double>(high - 1)));
            if (holds(static_cast<std::int32_t>(column))) {
                if (column == low || !holds(static_cast<std::int32_t>(column - 1)))
                    return static_cast<std::int32_t>(column);
                high = column - 1;
            } else {
                if (column + 1 == high || holds(static_cast<std::int32_t>(column + 1)))
                    return static_cast<std::int32_t>(column + 1);
                low = column + 2;
            }
        }
        while (low < high) {
            const std::int64_t middle = low + (high - low) / 2;
            if (holds(static_cast<std::int32_t>(middle)))
                high = middle;
            else
                low = middle + 1;
        }
        return static_cast<std::int32_t>(low);
    }

    // The x of the lower or upper meeting point of y = m·x + q with the drop's circle.
    double circleCut(double m, double q, Side side) const {
        return optics::circleCut(radiusSquared_, m, q, side);
    }

  private:
    std::int32_t radiusSquared_;
    raster::PictureSize picture_;
    std::int32_t halfWidth_;
    bool everyPoint_;
    raster::Colour colour_;
    raster::PlotSink& sink_;
};

// The ray's path, step by step, drawn into `drop`; returns ExitAngle.
Extended followRay(Extended incidenceAngle, Extended relativeIndex, Construction& drop) {
    const RayEntry entry = enterDrop(incidenceAngle, drop);
    const BackPoint back = reflectAtBack(entry, relativeIndex, drop);
    leaveDrop(entry, back, drop);
    return exitAngleAt(back);
}

} // namespace

Extended TraceBand(const NumberModelScope& /*numberModel*/, Extended incidenceAngle,
                   std::int32_t dropRadius, Extended relativeIndex, raster::Colour colour,
                   raster::PlotSink& sink, PlotObserver* observer) {
    if (observer) {
        ObservedSink observed(sink, *observer);
        Construction drop(dropRadius, colour, observed);
        return followRay(incidenceAngle, relativeIndex, drop);
    }
    Construction drop(dropRadius, colour, sink);
    return followRay(incidenceAngle, relativeIndex, drop);
}

} // namespace optics

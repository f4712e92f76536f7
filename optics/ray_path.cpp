// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optics/ray_path.h"

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>

#include "numbers/wrapping.h"
#include "optics/ray_steps.h"
#include "optics/row_kernel.h"
#include "platform/processor.h"

namespace optics {

using namespace numbers;

namespace {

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
    void plotColumns(std::int32_t first, std::span<const std::int32_t> ys) override {
        for (std::size_t i = 0; i < ys.size(); ++i)
            observer_.plotted(stroke_, first + static_cast<std::int32_t>(i), ys[i]);
        sink_.plotColumns(first, ys);
    }
    void plotRow(std::int32_t first, std::int32_t last, std::int32_t y) override {
        for (std::int64_t x = first; x <= last; ++x)
            observer_.plotted(stroke_, static_cast<std::int32_t>(x), y);
        sink_.plotRow(first, last, y);
    }
    void endStroke() override { sink_.endStroke(); }

  private:
    raster::PlotSink& sink_;
    PlotObserver& observer_;
    Stroke stroke_ = Stroke::EntryNormal;
};

// markInside's test eight points at a time, for as many whole eights as `count` holds; returns
// how many points it marked. The 32-bit products and sum wrap as insideDrop's do.
__attribute__((target("avx2"))) std::int32_t
markInsideAvx2(std::int32_t first, const std::int32_t* ys, std::int32_t count,
               std::int32_t radiusSquared, std::uint64_t* inside) {
    const __m256i r2 = _mm256_set1_epi32(radiusSquared);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    std::int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i x = _mm256_add_epi32(_mm256_set1_epi32(first + i), lanes);
        const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ys + i));
        const __m256i sum = _mm256_add_epi32(_mm256_mullo_epi32(x, x), _mm256_mullo_epi32(y, y));
        const auto bits = static_cast<std::uint32_t>(
            _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpgt_epi32(r2, sum))));
        inside[i / 64] |= std::uint64_t{bits} << (i % 64);
    }
    return i;
}

// The first index from `from` on, below `end`, whose bit in `bits` is `value`; else end.
std::int32_t nextWith(const std::uint64_t* bits, bool value, std::int32_t from, std::int32_t end) {
    while (from < end) {
        const std::uint64_t word = (value ? bits[from / 64] : ~bits[from / 64]) >> (from % 64);
        if (word != 0)
            return std::min(end, from + std::countr_zero(word));
        from = (from / 64 + 1) * 64;
    }
    return end;
}

// The drawn context: one call's drop geometry, the picture's size and the sink with the band's
// colour.
class Construction {
  public:
    Construction(std::int32_t dropRadius, raster::Colour colour, raster::PlotSink& sink)
        : picture_(sink.pictureSize()), geometry_(dropRadius, picture_.width),
          everyPoint_(sink.wantsEveryPoint()), colour_(colour), sink_(sink), rowPath_(rowPath()) {}

    const DropGeometry& geometry() const { return geometry_; }

    // Strictly inside the circle x² + y² = R2, each square and the sum wrapping at 32 bits.
    bool insideDrop(std::int32_t x, std::int32_t y) const {
        return wrappingAdd(wrappingMul(x, x), wrappingMul(y, y)) < geometry_.radiusSquared();
    }

    // Bit i of `inside`, which starts cleared, for each point (first + i, ys[i]): insideDrop.
    void markInside(std::int32_t first, const std::int32_t* ys, std::int32_t count,
                    std::uint64_t* inside) const {
        const std::int32_t r2 = geometry_.radiusSquared();
        const std::int32_t marked =
            platform::processorHasAvx2() ? markInsideAvx2(first, ys, count, r2, inside) : 0;
        for (std::int32_t i = marked; i < count; ++i)
            if (insideDrop(first + i, ys[i]))
                inside[i / 64] |= std::uint64_t{1} << (i % 64);
    }

    // One pixel per column of the line y = m·x + q, in ascending x. A column whose row is
    // outside the 64-bit range fails there, after the columns before it have been plotted.
    void drawStroke(Stroke stroke, double m, double q, ColumnRange range, bool clipped) {
        sink_.beginStroke(static_cast<int>(stroke), colour_);
        // Only a sink that wants every point sees those that change no pixel, so for any other
        // the columns that cannot change a pixel are left out; most of them, on a large picture.
        // Such a sink may also have the points of this very line already, from an earlier band.
        if (!everyPoint_) {
            if (sink_.drawnAlready(
                    {m, q, range.first, range.last, clipped, geometry_.radiusSquared()}))
                return;
            range = columnsThatCanShow(m, q, range, clipped);
        }
        if (m == 0 && !clipped)
            drawLevelStroke(q, range);
        else
            drawColumns(m, q, range, clipped);
        sink_.endStroke();
    }

    // The points go to the sink a run of columns at a time, their rows formed by the checked
    // kernel, which gives the rows of the x87 formula and stops at the first that has none. Of
    // a clipped stroke, each stretch of columns whose points lie inside the drop is one run.
    void drawColumns(double m, double q, ColumnRange range, bool clipped) {
        constexpr std::int32_t kRun = 256;
        std::int32_t ys[kRun];
        for (std::int64_t start = range.first; start <= range.last; start += kRun) {
            const auto first = static_cast<std::int32_t>(start);
            const auto count =
                static_cast<std::int32_t>(std::min<std::int64_t>(kRun, range.last - start + 1));
            // The sink takes 32-bit rows: the low halves of the 64-bit ones.
            const RowRun run = roundLineRowsLow32(rowPath_, first, count, m, q, ys);
            if (!clipped && run.filled > 0)
                sink_.plotColumns(first, {ys, static_cast<std::size_t>(run.filled)});
            if (clipped) {
                std::uint64_t inside[kRun / 64] = {};
                markInside(first, ys, run.filled, inside);
                for (std::int32_t i = nextWith(inside, true, 0, run.filled); i < run.filled;) {
                    const std::int32_t end = nextWith(inside, false, i, run.filled);
                    sink_.plotColumns(first + i, {ys + i, static_cast<std::size_t>(end - i)});
                    i = nextWith(inside, true, end, run.filled);
                }
            }
            // The column without a row: formed again by the x87 formula, x87Round() throws there,
            // after the columns before it have gone to the sink.
            if (run.filled < count)
                x87Round(Extended(first + run.filled) * Extended(m) + Extended(q));
        }
    }

    // A level line: x·0 + q is q in every column (x·0 is a zero, and a zero plus q is q), so
    // its one row is formed once and the columns are plotted along it. Columns past ±2^31
    // cannot occur here: the range lies within ±W/2.
    void drawLevelStroke(double q, ColumnRange range) {
        const std::int32_t y = low32(x87Round(Extended(q)));
        sink_.plotRow(range.first, range.last, y);
    }

    // The part of `range` outside which no column of y = m·x + q can fail or set a pixel of
    // the picture; the whole range where that cannot be shown cheaply. It rests on the row
    // round(x·m + q) being monotonic in x, since every rounding on the way is.
    ColumnRange columnsThatCanShow(double m, double q, ColumnRange range, bool clipped) const {
        if (range.first > range.last)
            return range;
        constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
        constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
        // Rows within 32 bits at both ends are so in between: then nothing fails and no row
        // wraps around into the picture. Otherwise every column is drawn, and fails, as it comes.
        for (const std::int32_t end : {range.first, range.last}) {
            const std::optional<std::int64_t> row = rowAt(end, m, q);
            if (!row || *row < kInt32Min || *row > kInt32Max)
                return range;
        }
        ColumnRange shown = rowsInPicture(m, q, range);
        // Inside the picture, with both sides under 2^15, x² + y² cannot wrap, so a point of
        // the stroke inside the drop lies in the disc x² + y² < R2 and within half a pixel
        // (and the rounding of the row) of the line: its column lies in the x-extent of that
        // strip's part of the disc.
        if (clipped && geometry_.halfWidth() < 32768 && picture_.height < 65536) {
            if (geometry_.radiusSquared() <= 0)
                return {0, -1};
            const ColumnRange chord = stripAcrossDrop(m, q);
            shown.first = std::max(shown.first, chord.first);
            shown.last = std::min(shown.last, chord.last);
        }
        return shown;
    }

    // The row of one column by the x87 formula itself, which for one column costs less than
    // setting up the double path; none where it has none.
    std::optional<std::int64_t> rowAt(std::int32_t x, double m, double q) const {
        std::int64_t row;
        if (roundLineRowsX87(x, 1, m, q, &row).filled == 0)
            return std::nullopt;
        return row;
    }

    // The columns of `range`, whose ends have rows within 32 bits, that can have a row within
    // the picture's, or the whole range. The crossings of the rows half a pixel beyond the
    // picture are estimated in double and widened by a margin far above their error; the
    // exact rows just outside the estimate must then lie beyond the picture on their own side,
    // or the estimate is not taken.
    ColumnRange rowsInPicture(double m, double q, ColumnRange range) const {
        // Drop coordinates of the picture's bottom and top rows.
        const std::int64_t lowest = std::int64_t{picture_.height / 2} - picture_.height + 1;
        const std::int64_t highest = picture_.height / 2;
        if (m == 0) { // one row for every column: round(q)
            const std::int64_t row = *rowAt(range.first, m, q);
            return row >= lowest && row <= highest ? range
                                                   : ColumnRange{range.first, range.first - 1};
        }
        const double below = (static_cast<double>(lowest) - 0.5 - q) / m;
        const double above = (static_cast<double>(highest) + 0.5 - q) / m;
        const double margin =
            2 + 0x1p-40 * (std::fabs(below) + std::fabs(above) + std::fabs(q / m));
        const double low = std::min(below, above) - margin;
        const double high = std::max(below, above) + margin;
        if (!(low <= high) || !std::isfinite(margin))
            return range;
        const double first = std::max(std::ceil(low), static_cast<double>(range.first));
        const double last = std::min(std::floor(high), static_cast<double>(range.last));
        if (first > last) // the range ends at columns beyond the picture on the same side
            return outsideOnOneSide(m, q, range, lowest, highest)
                       ? ColumnRange{range.first, range.first - 1}
                       : range;
        const ColumnRange shown{static_cast<std::int32_t>(first), static_cast<std::int32_t>(last)};
        // Beyond the picture: below it on the side where the rows are lower, above on the other.
        const auto beyond = [&](std::int32_t x, bool lowSide) {
            const std::int64_t row = *rowAt(x, m, q);
            return lowSide ? row < lowest : row > highest;
        };
        const bool risesToTheRight = m > 0;
        if ((shown.first > range.first && !beyond(shown.first - 1, risesToTheRight)) ||
            (shown.last < range.last && !beyond(shown.last + 1, !risesToTheRight)))
            return range;
        return shown;
    }

    // Whether every column of `range` (ends within 32 bits) has its row on one side beyond the
    // picture: both ends are, on the same side, and the rows are monotonic.
    bool outsideOnOneSide(double m, double q, ColumnRange range, std::int64_t lowest,
                          std::int64_t highest) const {
        const std::int64_t a = *rowAt(range.first, m, q);
        const std::int64_t b = *rowAt(range.last, m, q);
        return (a < lowest && b < lowest) || (a > highest && b > highest);
    }

    // The columns, widened by one on each side, of the part of the disc x² + y² < R2 (R2 > 0)
    // that lies within half a pixel (and the rounding of the row) of y = m·x + q vertically. A
    // convex region: its extreme x are where the strip's edges cross the circle, or the circle's
    // own leftmost and rightmost points when the strip covers them. An estimate in double, hence
    // the widening; the columns inside are tested exactly.
    ColumnRange stripAcrossDrop(double m, double q) const {
        const ColumnRange everything{-geometry_.halfWidth() - 1, geometry_.halfWidth() + 1};
        if (!(std::fabs(m) < 1e150)) // m² would overflow: no estimate
            return everything;
        const double r2 = geometry_.radiusSquared();
        const double r = std::sqrt(r2);
        const double halfStrip =
            0.5 + 1e-6 + 0x1p-50 * (std::fabs(m) * geometry_.halfWidth() + std::fabs(q));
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
        const double limit = geometry_.halfWidth() + 1.0;
        return {static_cast<std::int32_t>(std::clamp(low - margin, -limit, limit)),
                static_cast<std::int32_t>(std::clamp(high + margin, -limit, limit))};
    }

  private:
    raster::PictureSize picture_;
    DropGeometry geometry_;
    bool everyPoint_;
    raster::Colour colour_;
    raster::PlotSink& sink_;
    // The floating-point units keep their settings through the band, so the kernel's path, which
    // depends on them, is chosen once.
    RowPath rowPath_;
};

// A drawing context that hands on to `drop` only the strokes of a set.
template <DrawingContext Drop> class SelectedStrokes {
  public:
    SelectedStrokes(Drop& drop, StrokeSet strokes) : drop_(drop), strokes_(strokes) {}
    const DropGeometry& geometry() const { return drop_.geometry(); }
    void drawStroke(Stroke stroke, double m, double q, ColumnRange range, bool clipped) {
        if (strokes_.has(stroke))
            drop_.drawStroke(stroke, m, q, range, clipped);
    }

  private:
    Drop& drop_;
    StrokeSet strokes_;
};

// The ray's path with `order` reflections, drawn into `drop`; returns its exit angle.
template <DrawingContext Drop>
Extended followRay(Extended incidenceAngle, Extended relativeIndex, int order, Drop& drop) {
    const RayEntry entry = enterDrop(incidenceAngle, drop);
    const ReflectedPath path = reflectInside(entry, relativeIndex, order, drop);
    leaveDrop(entry, path.inside, path.mirrorAxis(), order, drop);
    return exitAngleOf(path.mirrorAxis());
}

Extended followRay(Extended incidenceAngle, Extended relativeIndex, int order, StrokeSet strokes,
                   Construction& drop) {
    if (strokes == StrokeSet::all())
        return followRay(incidenceAngle, relativeIndex, order, drop);
    SelectedStrokes selected(drop, strokes);
    return followRay(incidenceAngle, relativeIndex, order, selected);
}

} // namespace

Extended TracePath(const NumberModelScope& /*numberModel*/, Extended incidenceAngle,
                   std::int32_t dropRadius, Extended relativeIndex, int order, StrokeSet strokes,
                   raster::Colour colour, raster::PlotSink& sink, PlotObserver* observer) {
    CheckOrder(order);
    if (observer) {
        ObservedSink observed(sink, *observer);
        Construction drop(dropRadius, colour, observed);
        return followRay(incidenceAngle, relativeIndex, order, strokes, drop);
    }
    Construction drop(dropRadius, colour, sink);
    return followRay(incidenceAngle, relativeIndex, order, strokes, drop);
}

Extended TraceBand(const NumberModelScope& numberModel, Extended incidenceAngle,
                   std::int32_t dropRadius, Extended relativeIndex, raster::Colour colour,
                   raster::PlotSink& sink, PlotObserver* observer) {
    return TracePath(numberModel, incidenceAngle, dropRadius, relativeIndex, 1, StrokeSet::all(),
                     colour, sink, observer);
}

} // namespace optics

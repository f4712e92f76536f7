// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "optics/ray_path.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "optics/column_culling.h"
#include "optics/ray_steps.h"
#include "optics/row_kernel.h"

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

// The drawn context: one call's drop geometry, the picture's size and the sink with the band's
// colour.
class Construction {
  public:
    Construction(std::int32_t dropRadius, raster::Colour colour, raster::PlotSink& sink)
        : picture_(sink.pictureSize()), geometry_(dropRadius, picture_.width),
          culling_(picture_, geometry_), everyPoint_(sink.wantsEveryPoint()), colour_(colour),
          sink_(sink), rowPath_(rowPath()) {}

    const DropGeometry& geometry() const { return geometry_; }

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
            range = culling_.columnsThatCanShow(m, q, range, clipped);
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
                markInside(first, ys, run.filled, geometry_.radiusSquared(), inside);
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

  private:
    raster::PictureSize picture_;
    DropGeometry geometry_;
    ColumnCulling culling_;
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

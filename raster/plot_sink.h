// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the ray paths are drawn into: points in drop coordinates, stroke by stroke, handed over in
// runs so that a stroke of thousands of columns costs a few calls rather than one per point.
#pragma once

#include <bit>
#include <cstdint>
#include <span>

#include "raster/colour.h"

namespace raster {

// A point in drop coordinates: x to the right, y upwards, origin at the picture's centre.
struct PlotPoint {
    std::int32_t x;
    std::int32_t y;
};

// The picture's size in pixels. The point (x, y) is the pixel in column width div 2 + x and row
// height div 2 − y, and only points that land inside it change a pixel.
struct PictureSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Everything that decides a stroke's points: the line y = slope·x + intercept over the columns
// first to last, cut to the inside of the circle x² + y² = radiusSquared or not. Within one
// command (one picture size) two strokes of the same shape have the same points.
struct StrokeShape {
    double slope = 0;
    double intercept = 0;
    std::int32_t first = 0;
    std::int32_t last = -1;
    bool clipped = false;
    std::int32_t radiusSquared = 0;

    // Bit for bit, so that -0 and 0 stay apart as the rows they give might not.
    bool sameAs(const StrokeShape& other) const {
        return std::bit_cast<std::uint64_t>(slope) == std::bit_cast<std::uint64_t>(other.slope) &&
               std::bit_cast<std::uint64_t>(intercept) ==
                   std::bit_cast<std::uint64_t>(other.intercept) &&
               first == other.first && last == other.last && clipped == other.clipped &&
               radiusSquared == other.radiusSquared;
    }
};

class PlotSink {
  public:
    // The size of the picture the points land in; within a command it does not change.
    virtual PictureSize pictureSize() const = 0;

    // Whether every point must be handed over, inside the picture or not (an observer of the
    // points wants them all). Otherwise a caller may leave out what cannot change a pixel.
    virtual bool wantsEveryPoint() const = 0;

    // The points that follow belong to stroke `number` and are drawn in `colour`.
    virtual void beginStroke(int number, Colour colour) = 0;

    // The stroke begun last has this shape. True when the sink holds every point of a complete
    // stroke of the same shape from earlier in the command and has drawn them again in the new
    // stroke's colour: then the caller hands over nothing more for this stroke. A sink that
    // wants every point answers false.
    virtual bool drawnAlready(const StrokeShape& /*shape*/) { return false; }

    // plotPoint for each point, in order: the pixel takes the stroke's colour when the point
    // lies in the picture; any other point is ignored.
    virtual void plotPoints(std::span<const PlotPoint> points) = 0;

    // plotPoint(first + i, ys[i]) for each i, in order: a stroke's run of columns, one point
    // each. For columns width div 2 + first + i that stay within 32 bits, as every column
    // within ±width/2 does.
    virtual void plotColumns(std::int32_t first, std::span<const std::int32_t> ys) = 0;

    // plotPoint(x, y) for x = first, first + 1, …, last: one row of a level stroke. For rows
    // whose columns width div 2 + x stay within 32 bits, as every row within ±width/2 does.
    virtual void plotRow(std::int32_t first, std::int32_t last, std::int32_t y) = 0;

    // The stroke begun last has had every one of its points: it ended without a failure.
    virtual void endStroke() {}

  protected:
    ~PlotSink() = default;
};

} // namespace raster

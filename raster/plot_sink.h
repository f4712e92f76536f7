// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the ray paths are drawn into: points in drop coordinates, stroke by stroke, handed over in
// runs so that a stroke of thousands of columns costs a few calls rather than one per point.
#pragma once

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

class PlotSink {
  public:
    // The size of the picture the points land in; within a command it does not change.
    virtual PictureSize pictureSize() const = 0;

    // Whether every point must be handed over, inside the picture or not (an observer of the
    // points wants them all). Otherwise a caller may leave out what cannot change a pixel.
    virtual bool wantsEveryPoint() const = 0;

    // The points that follow belong to stroke `number` and are drawn in `colour`.
    virtual void beginStroke(int number, Colour colour) = 0;

    // plotPoint for each point, in order: the pixel takes the stroke's colour when the point
    // lies in the picture; any other point is ignored.
    virtual void plotPoints(std::span<const PlotPoint> points) = 0;

    // plotPoint(x, y) for x = first, first + 1, …, last: one row of a level stroke. For rows
    // whose columns width div 2 + x stay within 32 bits, as every row within ±width/2 does.
    virtual void plotRow(std::int32_t first, std::int32_t last, std::int32_t y) = 0;

  protected:
    ~PlotSink() = default;
};

} // namespace raster

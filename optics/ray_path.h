// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The path of one band's ray through the drop: entry, refraction, one reflection at the back,
// exit; drawn as seven strokes, each one pixel per column, in the number model of extended.h.
#pragma once

#include <cstdint>

#include "numbers/extended.h"
#include "optics/stroke.h"
#include "raster/colour.h"
#include "raster/plot_sink.h"

namespace optics {

// Told of every point a band hands to its sink, inside the picture or not, in call order.
class PlotObserver {
  public:
    virtual void plotted(Stroke stroke, std::int32_t x, std::int32_t y) = 0;

  protected:
    ~PlotObserver() = default;
};

// Draws the band's seven strokes in `colour` into the sink (the picture's width W bounds the
// columns; nothing is erased) and returns ExitAngle, the polar angle in radians of the point of
// reflection, in extended precision. `incidenceAngle` is in degrees; no input is range-checked.
// Throws EInvalidOp, EZeroDivide or EOverflow at the operation where the arithmetic faults,
// leaving the strokes plotted until then. With an observer, every point goes to the sink.
// All of it is computed in the number model that `numberModel` holds.
numbers::Extended TraceBand(const numbers::NumberModelScope& numberModel,
                            numbers::Extended incidenceAngle, std::int32_t dropRadius,
                            numbers::Extended relativeIndex, raster::Colour colour,
                            raster::PlotSink& sink, PlotObserver* observer = nullptr);

// TraceBand's construction for a ray with `order` internal reflections (1 … kMaxOrder of
// orders.h), drawing only the strokes in `strokes`, each by the pixel rules of TraceBand; the
// reflected ray and the normal at the back are drawn once for each reflection. Returns the
// exit angle of OrderedExit. With order 1 and every stroke it is TraceBand. A stroke left out
// forms no column, so it cannot fail. Throws OrderOutOfRange (orders.h) for an order out of
// range.
numbers::Extended TracePath(const numbers::NumberModelScope& numberModel,
                            numbers::Extended incidenceAngle, std::int32_t dropRadius,
                            numbers::Extended relativeIndex, int order, StrokeSet strokes,
                            raster::Colour colour, raster::PlotSink& sink,
                            PlotObserver* observer = nullptr);

} // namespace optics

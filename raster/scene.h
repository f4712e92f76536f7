// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture and its three drawing operations.
//
// The scene holds at most one picture and the size that the next one is made at (a window tells
// it its own). Drawing uses drop coordinates: x to the right, y upwards, origin at the centre
// (W div 2, H div 2); the point (x, y) is the pixel in column W div 2 + x and row H div 2 − y.
// All of it is 32-bit arithmetic that wraps.
//
// Everything is drawn inside a Drawing: what it draws is recorded and the picture is written when
// the Drawing ends, on every way out, a failure included; an operation called outside one is a
// Drawing of its own. A fresh picture is written once, a band of rows at a time that stays in the
// processor's cache (its white, outline, axes and strokes together), instead of a fill of the
// whole raster and scattered stores into it after. A scene told to redraw incrementally brings a
// picture of the same size to the new state by taking back the previous drawing's stroke pixels
// to what a fresh picture holds there and drawing the new ones.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "raster/colour.h"
#include "raster/drawing_record.h"
#include "raster/drop_outline.h"
#include "raster/fresh_picture_writer.h"
#include "raster/picture.h"
#include "raster/plot_sink.h"
#include "raster/plotted_tiles.h"

namespace raster {

class Scene final : public PlotSink {
  public:
    // The size of the pictures that `resetScene` makes from now on, in pixels; negative sizes
    // count as 0. Nothing is redrawn: the picture keeps the size it was made with until the next
    // `resetScene`.
    void setPictureSize(std::int32_t width, std::int32_t height);

    // No picture before the first `resetScene`, and after one that failed. While a Drawing is
    // open the pixels are not yet those of the commands so far.
    const Picture* picture() const { return picture_ ? &*picture_ : nullptr; }

    // Whether a fresh picture of the same size as the last may be made by undoing the last
    // drawing's strokes instead of being written whole (off by default). Either way the pixels
    // come out the same.
    void redrawIncrementally(bool incremental) { incremental_ = incremental; }
    bool redrawsIncrementally() const { return incremental_; }

    // Records the scene's drawing from its construction to its end, when the picture is written.
    // A `fresh` drawing writes a fresh picture whole even where it could redraw incrementally.
    // Drawings nest: the outermost one decides, and the picture is written when it ends.
    class Drawing {
      public:
        explicit Drawing(Scene& scene, bool fresh = false);
        ~Drawing();
        Drawing(const Drawing&) = delete;
        Drawing& operator=(const Drawing&) = delete;

      private:
        Scene& scene_;
    };

    // Replaces the picture by a white one of the size last set, with the black outline of the
    // drop, the circle of radius R about the centre (none for R = 0; a negative R draws as −R).
    // Throws EOutOfResources, with the old picture already dropped, when the raster cannot be
    // made. Costs O(W + H) for the outline whatever R is.
    void resetScene(std::int32_t radius);

    // The black horizontal axis over columns of i = −n … n and the vertical one over rows of
    // i = −n … n, with n = W div 2 for both.
    void drawAxes();

    // Sets the pixel of (x, y) when it lies in the picture; does nothing otherwise.
    void plotPoint(std::int32_t x, std::int32_t y, Colour colour);

    // The bands' strokes: plotPoint in the stroke's colour, point by point or along a row. The
    // size is the one last set, which the picture has from resetScene on. Within a Drawing, a
    // stroke of the same shape as a complete earlier one is drawn again from its pixels.
    PictureSize pictureSize() const override { return size_; }
    bool wantsEveryPoint() const override { return false; }
    void beginStroke(int number, Colour colour) override;
    bool drawnAlready(const StrokeShape& shape) override;
    void plotPoints(std::span<const PlotPoint> points) override;
    void plotColumns(std::int32_t first, std::span<const std::int32_t> ys) override;
    void plotRow(std::int32_t first, std::int32_t last, std::int32_t y) override;
    void endStroke() override;

    // Which tiles of the picture the strokes and plotPoint have set pixels in since the last
    // resetScene; none unless tracking was asked for. The outline and the axes are not counted,
    // so that a window can repaint just what the bands changed. Up to date when no Drawing is
    // open; a change of the tiles' size counts from the next reset.
    void trackPlottedTiles(bool track, int tileShift = PlottedTiles::kDefaultShift) {
        tiles_.track(track, tileShift);
    }
    const PlottedTiles& plottedTiles() const { return tiles_; }

  private:
    // How the ops of the open drawing reach the picture.
    enum class Writing {
        Deferred, // all at the end: a fresh picture written whole, or ops over the picture
        Direct,   // as they come, over a picture already brought back to its fresh state
    };

    // The Drawing of an operation: within an open one it only nests; outside one it writes what
    // the operation drew when the operation ends, a reset as a fresh picture written whole.
    Drawing ownDrawing();
    void finishDrawing();
    // The record with the stroke under way begun in it: outside a Drawing, each operation's own
    // drawing records the stroke anew.
    DrawingRecord& strokeRecord();
    void writeOver(std::span<const DrawOp> ops);
    void writeFresh();
    void undoShown(std::int32_t radius);
    // The axes' pixels under the record's ops, black again.
    void restoreAxesUnder(const DrawingRecord& record);
    // One op of `record` in the pixel word `word` (the axes always black).
    void writeOp(const DrawingRecord& record, const DrawOp& op, std::uint32_t word);
    void writeColumns(std::int32_t firstColumn, std::span<const std::int32_t> rows, bool ascending,
                      std::uint32_t word);
    void plotColumnsAsPoints(std::int32_t first, std::span<const std::int32_t> ys);

    PictureSize size_;
    std::optional<Picture> picture_;
    std::int32_t centreColumn_ = 0;
    std::int32_t centreRow_ = 0;

    bool incremental_ = false;
    int drawings_ = 0; // open Drawings
    bool freshDrawing_ = false;
    Writing writing_ = Writing::Deferred;
    DrawingRecord record_; // what the open drawing has drawn
    std::uint32_t strokeWord_ = 0;
    bool inStroke_ = false;

    // What the picture holds: when `known_`, the fresh picture of shown_'s radius (with the axes
    // when shown_ has them) but for the pixels of shown_'s ops.
    bool known_ = false;
    DrawingRecord shown_;
    DropOutline outline_; // of the picture's size and its last drawing's radius
    FreshPictureWriter writer_;

    PlottedTiles tiles_;
};

} // namespace raster

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture control and its three drawing operations.
//
// The scene stands for the control that shows the picture: it knows the control's current size
// (the window reports it) and holds at most one picture. Drawing uses drop coordinates: x to
// the right, y upwards, origin at the centre (W div 2, H div 2); the point (x, y) is the pixel
// in column W div 2 + x and row H div 2 − y. All of it is 32-bit arithmetic that wraps.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "raster/colour.h"
#include "raster/picture.h"
#include "raster/plot_sink.h"

namespace raster {

class Scene : public PlotSink {
  public:
    // The size of the control, in pixels; negative sizes count as 0. Nothing is redrawn: the
    // picture keeps the size it was made with until the next `resetScene`.
    void setControlSize(std::int32_t width, std::int32_t height);
    std::int32_t controlWidth() const { return controlWidth_; }
    std::int32_t controlHeight() const { return controlHeight_; }

    // No picture before the first `resetScene`, and after one that failed.
    const Picture* picture() const { return picture_ ? &*picture_ : nullptr; }

    // Replaces the picture by a white one of the control's current size with the black outline
    // of the drop, the circle of radius R about the centre (none for R = 0; a negative R draws
    // as −R). Throws EOutOfResources, with the old picture already dropped, when the raster
    // cannot be made. Costs O(W + H) for the outline whatever R is.
    void resetScene(std::int32_t radius);

    // The black horizontal axis over columns of i = −n … n and the vertical one over rows of
    // i = −n … n, with n = W div 2 for both.
    void drawAxes();

    // Sets the pixel of (x, y) when it lies in the picture; does nothing otherwise.
    void plotPoint(std::int32_t x, std::int32_t y, Colour colour) { plotter(colour).plot(x, y); }

    // The bands' strokes: plotPoint in the stroke's colour, point by point or along a row. The
    // size is the control's, which the picture has from resetScene on. Whether tiles are marked
    // is decided once per run of points, so the points of an untracked scene carry no tile state.
    PictureSize pictureSize() const override { return {controlWidth_, controlHeight_}; }
    bool wantsEveryPoint() const override { return false; }
    void beginStroke(int number, Colour colour) override;
    void plotPoints(std::span<const PlotPoint> points) override;
    void plotRow(std::int32_t first, std::int32_t last, std::int32_t y) override {
        stroke_.plotRow(first, last, y);
    }

    // Which 64 × 64 tiles of the picture plotPoint has set pixels in since the last
    // resetScene: one byte a tile, row after row, (W + 63) div 64 tiles a row; empty unless
    // tracking was asked for, since it costs the recompute about a tenth. The outline and the
    // axes are not counted, so a window can repaint just what the bands changed.
    static constexpr int kTileShift = 6;
    void trackPlottedTiles(bool track) { tracksTiles_ = track; }
    std::int64_t tilesPerRow() const { return tilesPerRow_; }
    const std::vector<std::uint8_t>& plottedTiles() const { return plottedTiles_; }

    // plotPoint for many points of one colour: the picture's geometry held in a small value
    // that the compiler keeps in registers, which matters on the recompute path where each
    // pixel store could otherwise alias the scene's own fields and force them to be reloaded.
    class PointPlotter {
      public:
        // Sets the pixel, and marks its tile when the scene tracks them. `MarkTiles` is a
        // template argument so that a run of points, which the recompute hands over for every
        // column of every stroke, carries no tile state when nothing asked for it.
        template <bool MarkTiles = true> void plot(std::int32_t x, std::int32_t y) {
            // W div 2 + x and H div 2 − y wrap at 32 bits; as unsigned numbers, a position left
            // or above the picture is as far out of range as one right or below it.
            const std::uint32_t column =
                static_cast<std::uint32_t>(centreColumn_) + static_cast<std::uint32_t>(x);
            const std::uint32_t row =
                static_cast<std::uint32_t>(centreRow_) - static_cast<std::uint32_t>(y);
            if (column < width_ && row < height_) {
                pixels_[std::uint64_t{row} * width_ + column] = word_;
                if (MarkTiles && tiles_)
                    markTile(column, row);
            }
        }
        bool marksTiles() const { return tiles_ != nullptr; }

        // plot(x, y) for every x from `first` to `last`, as one fill of the row's run inside the
        // picture. For runs whose columns W div 2 + x stay within 32 bits, as every run of
        // columns within ±W/2 does.
        void plotRow(std::int32_t first, std::int32_t last, std::int32_t y) const {
            const std::uint32_t row =
                static_cast<std::uint32_t>(centreRow_) - static_cast<std::uint32_t>(y);
            if (row >= height_ || first > last)
                return;
            const std::int64_t from =
                std::max<std::int64_t>(std::int64_t{centreColumn_} + first, 0);
            const std::int64_t to = std::min<std::int64_t>(std::int64_t{centreColumn_} + last,
                                                           std::int64_t{width_} - 1);
            if (from > to)
                return;
            std::fill(pixels_ + std::int64_t{row} * width_ + from,
                      pixels_ + std::int64_t{row} * width_ + to + 1, word_);
            if (tiles_)
                std::fill(tiles_ + (row >> kTileShift) * tilesPerRow_ + (from >> kTileShift),
                          tiles_ + (row >> kTileShift) * tilesPerRow_ + (to >> kTileShift) + 1, 1);
        }

      private:
        friend class Scene;

        void markTile(std::uint32_t column, std::uint32_t row) {
            const std::uint32_t tileRow = row >> kTileShift;
            const std::uint32_t tileColumn = column >> kTileShift;
            const std::uint64_t tile = std::uint64_t{tileRow} << 32 | tileColumn;
            if (tile != lastTile_) {
                tiles_[tileRow * tilesPerRow_ + tileColumn] = 1;
                lastTile_ = tile;
            }
        }

        std::uint32_t* pixels_ = nullptr;
        std::uint8_t* tiles_ = nullptr; // none for the outline and the axes
        std::int64_t tilesPerRow_ = 0;
        std::uint64_t lastTile_ = ~std::uint64_t{0}; // row << 32 | column of the tile marked last
        std::uint32_t width_ = 0; // 0 × 0 when there is no picture: nothing is ever set
        std::uint32_t height_ = 0;
        std::int32_t centreColumn_ = 0;
        std::int32_t centreRow_ = 0;
        std::uint32_t word_ = 0;
    };
    PointPlotter plotter(Colour colour) {
        PointPlotter p = unmarkedPlotter(colour);
        if (picture_ && !plottedTiles_.empty()) {
            p.tiles_ = plottedTiles_.data();
            p.tilesPerRow_ = tilesPerRow_;
        }
        return p;
    }

  private:
    PointPlotter unmarkedPlotter(Colour colour) {
        PointPlotter p;
        if (picture_) {
            p.pixels_ = picture_->data();
            p.width_ = static_cast<std::uint32_t>(picture_->width());
            p.height_ = static_cast<std::uint32_t>(picture_->height());
        }
        p.centreColumn_ = centreColumn_;
        p.centreRow_ = centreRow_;
        p.word_ = colour.pixel();
        return p;
    }

    void drawOutline(std::int32_t radius);

    std::int32_t controlWidth_ = 0;
    std::int32_t controlHeight_ = 0;
    std::optional<Picture> picture_;
    std::int32_t centreColumn_ = 0;
    std::int32_t centreRow_ = 0;
    bool tracksTiles_ = false;
    std::int64_t tilesPerRow_ = 0;
    std::vector<std::uint8_t> plottedTiles_;
    PointPlotter stroke_; // the current stroke's; draws nothing until beginStroke
};

} // namespace raster

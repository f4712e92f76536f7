// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "raster/scene.h"

#include <algorithm>
#include <cmath>

namespace raster {

void Scene::setControlSize(std::int32_t width, std::int32_t height) {
    controlWidth_ = std::max(width, 0);
    controlHeight_ = std::max(height, 0);
}

void Scene::resetScene(std::int32_t radius) {
    stroke_ = PointPlotter(); // it would point into the raster and the tiles about to go
    plottedTiles_.clear();
    if (picture_ && picture_->width() == controlWidth_ && picture_->height() == controlHeight_) {
        // A fresh white picture of the same size: the raster is reused, which looks the same
        // and saves the allocation and its page faults on every keystroke.
        picture_->fillWhite();
    } else {
        picture_.reset();
        picture_.emplace(controlWidth_, controlHeight_);
    }
    centreColumn_ = picture_->width() / 2;
    centreRow_ = picture_->height() / 2;
    tilesPerRow_ = (std::int64_t{picture_->width()} + (1 << kTileShift) - 1) >> kTileShift;
    if (tracksTiles_) {
        const std::int64_t tileRows =
            (std::int64_t{picture_->height()} + (1 << kTileShift) - 1) >> kTileShift;
        plottedTiles_.assign(static_cast<std::size_t>(tilesPerRow_ * tileRows), 0);
    }
    drawOutline(radius);
}

void Scene::drawOutline(std::int32_t radius) {
    // The circle inscribed in the box from (cx − R, cy − R) to (cx + R, cy + R), one pixel wide.
    // It is sampled once per column and once per row that it spans within the picture, so steep
    // and flat arcs both come out connected and the cost never exceeds W + H samples, whatever R.
    // The inside is white already.
    const std::int64_t r = std::llabs(std::int64_t{radius});
    if (r == 0)
        return;
    Picture& picture = *picture_;
    const std::int64_t cx = centreColumn_;
    const std::int64_t cy = centreRow_;
    auto set = [&picture](std::int64_t column, std::int64_t row) {
        if (column >= 0 && column < picture.width() && row >= 0 && row < picture.height())
            picture.setPixel(static_cast<std::int32_t>(column), static_cast<std::int32_t>(row),
                             kBlack.pixel());
    };
    // (r − d)(r + d) is the difference of squares without cancellation, within a part in 2^53
    // for any 32-bit radius: far below a pixel.
    auto halfChord = [r](std::int64_t d) {
        const double rd = static_cast<double>(r);
        const double dd = static_cast<double>(d);
        return static_cast<std::int64_t>(std::sqrt((rd - dd) * (rd + dd)) + 0.5);
    };
    const std::int64_t firstColumn = std::max<std::int64_t>(0, cx - r);
    const std::int64_t lastColumn = std::min<std::int64_t>(picture.width() - 1, cx + r);
    for (std::int64_t column = firstColumn; column <= lastColumn; ++column) {
        const std::int64_t dy = halfChord(column - cx);
        set(column, cy - dy);
        set(column, cy + dy);
    }
    const std::int64_t firstRow = std::max<std::int64_t>(0, cy - r);
    const std::int64_t lastRow = std::min<std::int64_t>(picture.height() - 1, cy + r);
    for (std::int64_t row = firstRow; row <= lastRow; ++row) {
        const std::int64_t dx = halfChord(row - cy);
        set(cx - dx, row);
        set(cx + dx, row);
    }
}

void Scene::beginStroke(int /*number*/, Colour colour) {
    stroke_ = plotter(colour);
}

void Scene::plotPoints(std::span<const PlotPoint> points) {
    // A local copy, kept in registers: a pixel store could alias the scene's own fields.
    PointPlotter plotter = stroke_;
    if (plotter.marksTiles()) {
        for (const PlotPoint& p : points)
            plotter.plot<true>(p.x, p.y);
        stroke_.lastTile_ = plotter.lastTile_;
    } else {
        for (const PlotPoint& p : points)
            plotter.plot<false>(p.x, p.y);
    }
}

void Scene::drawAxes() {
    const std::int32_t n = controlWidth_ / 2;
    PointPlotter black = unmarkedPlotter(kBlack);
    black.plotRow(-n, n, 0);
    for (std::int32_t i = -n; i <= n; ++i)
        black.plot(0, i);
}

} // namespace raster

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form/picture_control.h"

#include <cstring>

#include <QAccessible>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include "window/shared/qt_conversions.h"

PictureControl::PictureControl(QWidget* parent) : QWidget(parent) {
    // Paints every pixel itself, so the window's background is not painted under the picture
    // first: at 4K that fill would cost as much as the picture's own.
    setAttribute(Qt::WA_OpaquePaintEvent);
    scene_.trackPlottedTiles(true, kTileShift);
    // Each step's picture is the last one with its strokes taken back and the new ones drawn.
    scene_.redrawIncrementally(true);
}

QSize PictureControl::deviceSize() const {
    const qreal ratio = devicePixelRatio();
    return QSize(qRound(width() * ratio), qRound(height() * ratio));
}

raster::Scene& PictureControl::scene() {
    const QSize size = deviceSize();
    scene_.setPictureSize(size.width(), size.height());
    return scene_;
}

void PictureControl::beginCommand(const std::string& radiusText) {
    drawing_.size = deviceSize();
    drawing_.radiusText = radiusText;
    drawing_.tilesPerRow = 0;
    drawing_.tiles.clear();
    drawing_.complete = false;
}

void PictureControl::endCommand(bool completed) {
    const raster::Picture* picture = scene_.picture();
    drawing_.complete = completed && picture != nullptr &&
                        QSize(picture->width(), picture->height()) == drawing_.size;
    if (drawing_.complete) {
        drawing_.tilesPerRow = scene_.plottedTiles().perRow();
        drawing_.tiles = scene_.plottedTiles().marks();
    }
    // The drop outline and the axes depend only on the size and the radius, and everything else
    // on a fresh picture is white: with both unchanged only band points can differ.
    if (drawing_.complete && shown_.complete && shown_.size == drawing_.size &&
        shown_.radiusText == drawing_.radiusText)
        update(tileRegion(shown_, drawing_));
    else
        update();
    std::swap(shown_, drawing_);
}

void PictureControl::setRecord(PictureRecord record) {
    record_ = std::move(record);
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

QRegion PictureControl::tileRegion(const Frame& a, const Frame& b) const {
    const qreal ratio = devicePixelRatio();
    const int tile = 1 << kTileShift;
    QRegion region;
    if (a.tilesPerRow == 0) // a picture with no columns has nothing to repaint
        return region;
    const std::int64_t rows = static_cast<std::int64_t>(a.tiles.size()) / a.tilesPerRow;
    const auto cleanEight = [&a, &b](std::size_t i) {
        std::uint64_t inA, inB;
        std::memcpy(&inA, a.tiles.data() + i, 8);
        std::memcpy(&inB, b.tiles.data() + i, 8);
        return (inA | inB) == 0;
    };
    for (std::int64_t row = 0; row < rows; ++row) {
        std::int64_t runStart = -1;
        for (std::int64_t column = 0; column <= a.tilesPerRow; ++column) {
            std::size_t i = static_cast<std::size_t>(row * a.tilesPerRow + column);
            // Outside a run, eight clean tiles at a time: most of a row is clean.
            while (runStart < 0 && column + 8 <= a.tilesPerRow && cleanEight(i)) {
                column += 8;
                i += 8;
            }
            const bool dirty = column < a.tilesPerRow && (a.tiles[i] | b.tiles[i]);
            if (dirty && runStart < 0)
                runStart = column;
            if (!dirty && runStart >= 0) {
                const QRectF device(runStart * tile, row * tile, (column - runStart) * tile, tile);
                region += QRectF(device.topLeft() / ratio, device.size() / ratio).toAlignedRect();
                runStart = -1;
            }
        }
    }
    return region;
}

void PictureControl::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const raster::Picture* picture = scene_.picture();
    QRegion background = event->region();
    if (picture != nullptr && picture->width() > 0 && picture->height() > 0) {
        // The raster already has the layout of an opaque 32-bit image: shown without a copy.
        QImage image = imageOf(*picture);
        const qreal ratio = devicePixelRatio();
        image.setDevicePixelRatio(ratio);
        const QRect shown(QPoint(0, 0), image.deviceIndependentSize().toSize());
        for (const QRect& dirty : event->region() & shown)
            painter.drawImage(
                dirty, image,
                QRectF(QPointF(dirty.topLeft()) * ratio, QSizeF(dirty.size()) * ratio));
        background -= shown;
    }
    const QBrush windowBackground =
        parentWidget() ? parentWidget()->palette().brush(parentWidget()->backgroundRole())
                       : palette().brush(QPalette::Window);
    for (const QRect& rect : background)
        painter.fillRect(rect, windowBackground);
}

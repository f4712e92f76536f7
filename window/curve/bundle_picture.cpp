// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/curve/bundle_picture.h"

#include <stdexcept>

#include <QPainter>
#include <QPainterPath>

#include "window/shared/qt_conversions.h"

BundlePicture::BundlePicture(QWidget* parent) : QLabel(parent) {
    setMinimumSize(kLeastSide, kLeastSide);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void BundlePicture::setView(const passes::BundleView& view) {
    view_ = view;
    sketch_.reset();
    update();
}

const passes::BundleSketch& BundlePicture::sketch() const {
    if (!sketch_ || sketch_->width != width() || sketch_->height != height()) {
        try {
            sketch_ = passes::SketchBundle(view_, width(), height());
        } catch (const std::runtime_error&) {
            // A drop of at least one pixel traces every ray of a bundle; the bare drop else.
            passes::BundleView bare = view_;
            bare.bands.clear();
            sketch_ = passes::SketchBundle(bare, width(), height());
        }
    }
    return *sketch_;
}

void BundlePicture::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    sketch_.reset();
}

void BundlePicture::paintEvent(QPaintEvent* /*event*/) {
    const passes::BundleSketch& drawn = sketch();
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(drawn.centre.x, drawn.centre.y);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(QPointF(0, centre.y()), QPointF(drawn.width, centre.y()));
    painter.drawLine(QPointF(centre.x(), 0), QPointF(centre.x(), drawn.height));
    painter.drawEllipse(centre, drawn.dropRadius, drawn.dropRadius);
    QColor sunlight = colourOf(drawn.sunlightColour);
    sunlight.setAlphaF(static_cast<float>(drawn.sunlightOpacity));
    painter.setPen(QPen(sunlight, drawn.strokeWidth, Qt::SolidLine, Qt::FlatCap));
    for (const std::array<passes::SketchPoint, 2>& line : drawn.sunlight)
        painter.drawLine(QPointF(line[0].x, line[0].y), QPointF(line[1].x, line[1].y));
    for (const passes::SketchRay& ray : drawn.rays) {
        QColor colour = colourOf(ray.colour);
        colour.setAlphaF(static_cast<float>(drawn.opacity));
        painter.setPen(QPen(colour, drawn.strokeWidth, Qt::SolidLine, Qt::RoundCap));
        QPainterPath path(QPointF(ray.path.front().x, ray.path.front().y));
        for (std::size_t i = 1; i < ray.path.size(); ++i)
            path.lineTo(ray.path[i].x, ray.path[i].y);
        painter.drawPath(path);
    }
}

#include "app/picture_control.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

PictureControl::PictureControl(QWidget* parent) : QWidget(parent) {}

raster::Scene& PictureControl::scene() {
    const qreal ratio = devicePixelRatio();
    scene_.setControlSize(qRound(width() * ratio), qRound(height() * ratio));
    return scene_;
}

void PictureControl::paintEvent(QPaintEvent* event) {
    const raster::Picture* picture = scene_.picture();
    if (picture == nullptr || picture->width() == 0 || picture->height() == 0)
        return;
    // The raster already has the layout of an opaque 32-bit image: shown without a copy.
    QImage image(reinterpret_cast<const uchar*>(picture->data()), picture->width(),
                 picture->height(), picture->bytesPerLine(), QImage::Format_RGB32);
    const qreal ratio = devicePixelRatio();
    image.setDevicePixelRatio(ratio);
    const QRect dirty = event->rect() & QRect(QPoint(0, 0), image.deviceIndependentSize().toSize());
    if (dirty.isEmpty())
        return;
    QPainter painter(this);
    painter.drawImage(dirty, image, QRectF(dirty.topLeft() * ratio, QSizeF(dirty.size()) * ratio));
}

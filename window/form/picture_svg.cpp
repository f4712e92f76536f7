// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form/picture_svg.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <vector>

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QSvgGenerator>

#include "numbers/text_conversion.h"
#include "optics/ray_path.h"
#include "passes/command_passes.h"
#include "passes/headless_form.h"
#include "window/form/picture_control.h"
#include "window/shared/picture_files.h"
#include "window/shared/qt_conversions.h"

namespace {

struct DrawnStroke {
    std::size_t band;
    QPoint first;
    QPoint last;
};

// Each stroke's first and last pixel inside the picture, in the order they are drawn.
class StrokeEnds final : public optics::PlotObserver {
  public:
    StrokeEnds(std::size_t band, QSize size, std::vector<DrawnStroke>& strokes)
        : band_(band), size_(size), strokes_(strokes) {}

    void plotted(optics::Stroke stroke, std::int32_t x, std::int32_t y) override {
        // Column W div 2 + x and row H div 2 − y, as the picture places a point.
        const std::int64_t column = size_.width() / 2 + std::int64_t{x};
        const std::int64_t row = size_.height() / 2 - std::int64_t{y};
        if (column < 0 || row < 0 || column >= size_.width() || row >= size_.height())
            return;
        const QPoint pixel(static_cast<int>(column), static_cast<int>(row));
        if (!current_ || *current_ != stroke) {
            current_ = stroke;
            strokes_.push_back({band_, pixel, pixel});
        }
        strokes_.back().last = pixel;
    }

  private:
    std::size_t band_;
    QSize size_;
    std::vector<DrawnStroke>& strokes_;
    std::optional<optics::Stroke> current_;
};

std::vector<DrawnStroke> drawnStrokes(const PictureRecord& record, QSize size) {
    std::vector<DrawnStroke> strokes;
    if (record.madeBy != PictureRecord::Command::Recompute)
        return strokes;
    passes::HeadlessForm form(size.width(), size.height());
    form.radius = record.radiusText.toStdString();
    form.angle = record.angleText.toStdString();
    form.ticked = record.ticked;
    form.separator = record.decimalSeparator;
    std::vector<StrokeEnds> observers;
    observers.reserve(optics::kBandCount);
    for (std::size_t band = 0; band < optics::kBandCount; ++band) {
        observers.emplace_back(band, size, strokes);
        form.observers[band] = &observers.back();
    }
    try {
        passes::BitBtnStartClick(form);
    } catch (const std::runtime_error&) {
        // The picture stopped where the command failed, and so do its strokes.
    }
    return strokes;
}

QPointF centreOf(QPoint pixel) {
    return {pixel.x() + 0.5, pixel.y() + 0.5};
}

void drawPicture(QPainter& painter, const PictureControl& picture, QSize size) {
    const PictureRecord& record = picture.record();
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    QPen pen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const int cx = size.width() / 2;
    const int cy = size.height() / 2;
    // The radius the command read: a picture is made only after it reads.
    const long long radius =
        std::llabs(static_cast<long long>(numbers::IntFromText(record.radiusText.toStdString())));
    if (radius > 0)
        painter.drawEllipse(QPointF(cx + 0.5, cy + 0.5), static_cast<qreal>(radius),
                            static_cast<qreal>(radius));
    painter.drawLine(QPointF(0.5, cy + 0.5), QPointF(size.width() - 0.5, cy + 0.5));
    painter.drawLine(QPointF(cx + 0.5, 0.5), QPointF(cx + 0.5, size.height() - 0.5));
    for (const DrawnStroke& stroke : drawnStrokes(record, size)) {
        const raster::Colour colour = optics::kBandTable.at(stroke.band).colour;
        pen.setColor(colourOf(colour));
        painter.setPen(pen);
        painter.drawLine(centreOf(stroke.first), centreOf(stroke.last));
    }
}

} // namespace

QByteArray pictureSvg(const PictureControl& picture) {
    const raster::Picture* shown = picture.scene().picture();
    if (shown == nullptr)
        return QByteArray();
    const QSize size(shown->width(), shown->height());
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    frameSvg(generator, size, QStringLiteral("Iridella"));
    {
        QPainter painter(&generator);
        drawPicture(painter, picture, size);
    }
    return buffer.data();
}

QString savePictureSvg(const PictureControl& picture, const QString& path) {
    const QByteArray svg = pictureSvg(picture);
    if (svg.isEmpty())
        return QStringLiteral("nessuna immagine");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(svg) != svg.size())
        return file.errorString();
    return QString();
}

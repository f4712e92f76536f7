// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form/picture_export.h"

#include <QImageWriter>
#include <QStringList>

#include "iridella_version.h"
#include "numbers/text_conversion.h"
#include "passes/picture_facts.h"
#include "window/form/picture_control.h"
#include "window/form/value_label.h"
#include "window/shared/band_caption.h"

QImage pictureImage(const PictureControl& picture) {
    const raster::Picture* shown = picture.scene().picture();
    if (shown == nullptr || shown->width() <= 0 || shown->height() <= 0)
        return QImage();
    // A copy: the raster belongs to the scene and is replaced by the next command.
    return QImage(reinterpret_cast<const uchar*>(shown->data()), shown->width(), shown->height(),
                  shown->bytesPerLine(), QImage::Format_RGB32)
        .copy();
}

QList<QPair<QString, QString>> pictureTexts(const PictureRecord& record, QSize size) {
    passes::PictureFacts facts;
    facts.program = std::string("iridella ") + iridella::kVersion;
    facts.angleText = record.angleText.toStdString();
    facts.radiusText = record.radiusText.toStdString();
    facts.ticked = record.ticked;
    for (std::size_t band = 0; band < optics::kBandCount; ++band)
        if (!record.values[band].isEmpty())
            facts.values[band] = record.values[band].toStdString();
    facts.width = size.width();
    facts.height = size.height();
    facts.decimalSeparator = record.decimalSeparator;
    if (record.failed)
        facts.failure = record.failure.toStdString();
    QList<QPair<QString, QString>> texts;
    for (const passes::PictureText& text : passes::pictureTexts(facts))
        texts.append({QString::fromStdString(text.key), QString::fromStdString(text.text)});
    return texts;
}

QString savePicture(const PictureControl& picture, const QString& path) {
    QImage image = pictureImage(picture);
    if (image.isNull())
        return QStringLiteral("nessuna immagine");
    // On the image, not the writer: the writer would take a key with a blank for a
    // description, and squeeze the blanks and line breaks of every text.
    for (const auto& [key, text] : pictureTexts(picture.record(), image.size()))
        image.setText(key, text);
    QImageWriter writer(path, "png");
    if (!writer.write(image))
        return writer.errorString();
    return QString();
}

QString valuesTable(const PictureRecord& record) {
    const char separator = record.decimalSeparator;
    QString table = QStringLiteral("Banda\tIndice relativo\tAngolo di Uscita (rad)\t"
                                   "Angolo di Uscita (°)\n");
    numbers::NumberModelScope numberModel;
    for (std::size_t band = 0; band < optics::kBandCount; ++band) {
        const QString& value = record.values[band];
        const std::optional<long double> radians = exitAngleFromText(value, separator);
        if (!radians)
            continue;
        const numbers::Extended index(optics::kBandTable[band].relativeIndex());
        table += bandCaption(band) + u'\t' +
                 QString::fromStdString(numbers::RealToText(index, separator)) + u'\t' + value +
                 u'\t' + degreesText(degreesFromRadians(*radians), separator) + u'\n';
    }
    return table;
}

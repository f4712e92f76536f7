// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form/picture_export.h"

#include <QStringList>

#include "iridella_version.h"
#include "numbers/text_conversion.h"
#include "passes/picture_facts.h"
#include "window/form/band_value_label.h"
#include "window/form/picture_control.h"
#include "window/shared/band_caption.h"
#include "window/shared/picture_files.h"
#include "window/shared/qt_conversions.h"

QImage pictureImage(const PictureControl& picture) {
    const raster::Picture* shown = picture.scene().picture();
    if (shown == nullptr)
        return QImage();
    // A copy: the raster belongs to the scene and is replaced by the next command.
    return imageOf(*shown).copy();
}

std::vector<passes::PictureText> pictureTexts(const PictureRecord& record, QSize size) {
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
    return passes::pictureTexts(facts);
}

QString savePicture(const PictureControl& picture, const QString& path) {
    QImage image = pictureImage(picture);
    if (image.isNull())
        return QStringLiteral("nessuna immagine");
    return writePng(image, pictureTexts(picture.record(), image.size()), path);
}

QString valuesTable(const PictureRecord& record) {
    const char separator = record.decimalSeparator;
    QString table = QStringLiteral("Banda\tIndice relativo\tAngolo di Uscita (rad)\t"
                                   "Angolo di Uscita (°)\n");
    numbers::NumberModelScope numberModel;
    for (std::size_t band = 0; band < optics::kBandCount; ++band) {
        const QString& value = record.values[band];
        const std::optional<numbers::Extended>& radians = record.exitAngles[band];
        if (value.isEmpty() || !radians)
            continue;
        const numbers::Extended index(optics::kBandTable[band].relativeIndex());
        table += bandCaption(band) + u'\t' +
                 QString::fromStdString(numbers::RealToText(index, separator)) + u'\t' + value +
                 u'\t' + degreesText(degreesFromRadians(radians->value()), separator) + u'\n';
    }
    return table;
}

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/shared/qt_conversions.h"

#include "optics/band_table.h"

QImage imageOf(const raster::Picture& picture) {
    if (picture.width() <= 0 || picture.height() <= 0)
        return QImage();
    // The raster already has the layout of an opaque 32-bit image.
    return QImage(reinterpret_cast<const uchar*>(picture.data()), picture.width(), picture.height(),
                  picture.bytesPerLine(), QImage::Format_RGB32);
}

QColor colourOf(raster::Colour colour) {
    return QColor(colour.red(), colour.green(), colour.blue());
}

QColor bandColour(std::size_t band) {
    return colourOf(optics::kBandTable.at(band).colour);
}

QString decimalText(double value, int decimals, char decimalSeparator) {
    return QString::number(value, 'f', decimals).replace(u'.', QChar::fromLatin1(decimalSeparator));
}

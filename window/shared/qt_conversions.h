// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's plain values as Qt shows them: a picture as an image, a colour, a band's draw
// colour, a number with a fixed count of decimals.
#pragma once

#include <cstddef>

#include <QColor>
#include <QImage>
#include <QString>

#include "raster/colour.h"
#include "raster/picture.h"

// The picture's pixels as an opaque 32-bit image, without a copy: valid while the picture is
// unchanged (copy it to keep it). A null image for a picture without rows or columns.
QImage imageOf(const raster::Picture& picture);

QColor colourOf(raster::Colour colour);
// The band's colour in the band table.
QColor bandColour(std::size_t band);

// `value` rounded to `decimals` decimals ("42.43"), with the user's decimal separator.
QString decimalText(double value, int decimals, char decimalSeparator);

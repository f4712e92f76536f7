// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture as a vector drawing (SVG): the drop's outline, the axes and every stroke the
// command drew, each a straight line between the centres of its first and last pixels in the
// picture, in the picture's own pixel coordinates and colours. The strokes are those of the
// command that made the picture, traced again from its record with nothing drawn.
#pragma once

#include <QByteArray>
#include <QString>

class PictureControl;

// Empty while there is no picture.
QByteArray pictureSvg(const PictureControl& picture);

// Writes it to a file; returns the error, empty when done.
QString savePictureSvg(const PictureControl& picture, const QString& path);

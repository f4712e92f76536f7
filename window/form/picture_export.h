// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture and its numbers taken out of the window: the picture as an image, as a PNG file
// that records the inputs it was made from, and the values as a table for spreadsheets.
#pragma once

#include <vector>

#include <QImage>
#include <QSize>
#include <QString>

#include "passes/picture_facts.h"

class PictureControl;
struct PictureRecord;

// The picture as it stands, in device pixels, unscaled; a null image while there is none.
QImage pictureImage(const PictureControl& picture);

// The PNG text chunks of a saved picture, as passes::pictureTexts gives them for the picture's
// record and its size in device pixels.
std::vector<passes::PictureText> pictureTexts(const PictureRecord& record, QSize size);

// Writes the picture with its texts as a PNG file; returns the writer's error, empty when done.
QString savePicture(const PictureControl& picture, const QString& path);

// Tab-separated lines, a heading first, then for every band the picture traced: its caption,
// its relative index, its value text and that angle in degrees, with the decimal separator the
// values were written with (the user's).
QString valuesTable(const PictureRecord& record);

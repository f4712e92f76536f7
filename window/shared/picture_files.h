// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Pictures taken out of the windows as files: the save dialog, a PNG with the texts of
// passes::pictureTexts, and the frame of an SVG drawing.
#pragma once

#include <vector>

#include <QImage>
#include <QSize>
#include <QString>

#include "passes/picture_facts.h"

class QSvgGenerator;
class QWidget;

// Qt's file dialog would keep its settings for the next run of any Qt program; the program
// keeps nothing between runs, so they go to a folder of the run's own. Asked before each dialog.
void keepQtSettingsForTheRun();

// The save dialog: `caption`, starting in `folder` with `fileName` proposed, for files of
// `filter` ("Immagini PNG (*.png)") with `suffix` added to a name without one. The path
// chosen, or an empty one when the user cancels.
QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& folder,
                       const QString& filter, const QString& suffix, const QString& fileName);

// Writes `image` as a PNG file with these texts; the writer's error, empty when done.
QString writePng(QImage image, const std::vector<passes::PictureText>& texts, const QString& path);

// An SVG drawing of `size` pixels, its view box the same, with its title and description.
void frameSvg(QSvgGenerator& generator, QSize size, const QString& title,
              const QString& description = QString());

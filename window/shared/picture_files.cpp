// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/shared/picture_files.h"

#include <QFileDialog>
#include <QImageWriter>
#include <QSettings>
#include <QSvgGenerator>
#include <QTemporaryDir>

void keepQtSettingsForTheRun() {
    // Removed when the program ends.
    static const QTemporaryDir runSettings;
    if (runSettings.isValid()) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, runSettings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, runSettings.path());
    }
}

QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& folder,
                       const QString& filter, const QString& suffix, const QString& fileName) {
    keepQtSettingsForTheRun();
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString writePng(QImage image, const std::vector<passes::PictureText>& texts, const QString& path) {
    // On the image, not the writer: the writer would take a key with a blank for a
    // description, and squeeze the blanks and line breaks of every text.
    for (const passes::PictureText& text : texts)
        image.setText(QString::fromStdString(text.key), QString::fromStdString(text.text));
    QImageWriter writer(path, "png");
    if (!writer.write(image))
        return writer.errorString();
    return QString();
}

void frameSvg(QSvgGenerator& generator, QSize size, const QString& title,
              const QString& description) {
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(title);
    if (!description.isNull())
        generator.setDescription(description);
}

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form/picture_menu.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QStandardPaths>

#include "window/form/picture_control.h"
#include "window/form/picture_export.h"
#include "window/form/picture_svg.h"
#include "window/shared/picture_files.h"

namespace {

QString choosePngFile(QWidget* parent, const QString& folder) {
    return chooseSaveFile(parent, QStringLiteral("Salva immagine"), folder,
                          QStringLiteral("Immagini PNG (*.png)"), QStringLiteral("png"),
                          QStringLiteral("iridella.png"));
}

QString chooseSvgFile(QWidget* parent, const QString& folder) {
    return chooseSaveFile(parent, QStringLiteral("Salva come SVG"), folder,
                          QStringLiteral("Disegni SVG (*.svg)"), QStringLiteral("svg"),
                          QStringLiteral("iridella.svg"));
}

} // namespace

PictureMenu::PictureMenu(PictureControl* picture, QWidget* window)
    : QObject(window), picture_(picture), window_(window), chooseFile_(choosePngFile),
      chooseSvgFile_(chooseSvgFile) {
    setObjectName(QStringLiteral("PictureMenu"));
    addSection([this](QMenu& menu, PictureControl& shown) {
        const bool hasPicture = shown.scene().picture() != nullptr;
        menu.addAction(QStringLiteral("Copia immagine"), this, &PictureMenu::copyPicture)
            ->setEnabled(hasPicture);
        menu.addAction(QStringLiteral("Salva immagine…"), this, &PictureMenu::savePictureAs)
            ->setEnabled(hasPicture);
        menu.addAction(QStringLiteral("Salva come SVG…"), this, &PictureMenu::savePictureAsSvg)
            ->setEnabled(hasPicture);
    });
    addSection([this](QMenu& menu, PictureControl& shown) {
        menu.addAction(QStringLiteral("Copia valori"), this, &PictureMenu::copyValues)
            ->setEnabled(shown.record().hasValues());
    });
    picture_->installEventFilter(this);
    window_->installEventFilter(this);
}

PictureMenu::~PictureMenu() = default;

void PictureMenu::addSection(Section section) {
    sections_.push_back(std::move(section));
}

std::unique_ptr<QMenu> PictureMenu::makeMenu() {
    auto menu = std::make_unique<QMenu>(window_);
    menu->setObjectName(QStringLiteral("PictureContextMenu"));
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        if (i > 0)
            menu->addSeparator();
        sections_[i](*menu, *picture_);
    }
    return menu;
}

bool PictureMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ContextMenu)
        return false;
    auto* request = static_cast<QContextMenuEvent*>(event);
    if (watched == picture_) {
        popUp(request->globalPos());
        return true;
    }
    // The Menu key reaches the window when no control takes it: the window itself holds the
    // focus, or a button or check box does, which has no menu of its own.
    if (watched == window_ && request->reason() == QContextMenuEvent::Keyboard) {
        popUp(picture_->mapToGlobal(picture_->rect().center()));
        return true;
    }
    return false;
}

void PictureMenu::popUp(QPoint globalPosition) {
    const std::unique_ptr<QMenu> menu = makeMenu();
    menu->exec(globalPosition);
}

void PictureMenu::copyPicture() {
    const QImage image = pictureImage(*picture_);
    if (!image.isNull())
        QGuiApplication::clipboard()->setImage(image);
}

QString PictureMenu::saveFolder() const {
    if (!lastFolder_.isEmpty())
        return lastFolder_;
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

void PictureMenu::savePictureAs() {
    if (pictureImage(*picture_).isNull())
        return;
    const QString path = chooseFile_(window_, saveFolder());
    if (path.isEmpty())
        return;
    lastFolder_ = QFileInfo(path).absolutePath();
    const QString error = savePicture(*picture_, path);
    if (!error.isEmpty())
        showError_(window_, ApplicationTitle(),
                   QStringLiteral("Impossibile salvare l'immagine in %1: %2.").arg(path, error));
}

void PictureMenu::savePictureAsSvg() {
    if (picture_->scene().picture() == nullptr)
        return;
    const QString path = chooseSvgFile_(window_, saveFolder());
    if (path.isEmpty())
        return;
    lastFolder_ = QFileInfo(path).absolutePath();
    const QString error = savePictureSvg(*picture_, path);
    if (!error.isEmpty())
        showError_(window_, ApplicationTitle(),
                   QStringLiteral("Impossibile salvare l'immagine in %1: %2.").arg(path, error));
}

void PictureMenu::copyValues() {
    if (picture_->record().hasValues())
        QGuiApplication::clipboard()->setText(valuesTable(picture_->record()));
}

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture's context menu, on a right click on the picture and on the Menu key while the
// window holds the focus (an edit keeps its own menu): "Copia immagine", "Salva immagine…",
// "Salva come SVG…" and "Copia valori", each greyed while there is nothing for it to take.
//
// The menu is made anew each time it opens, from its sections in the order they were added;
// each section sees the picture control and the record of what made its picture. A section of
// one's own is added with addSection, on the menu the window holds as a child:
// window.findChild<PictureMenu*>()->addSection(...).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QObject>
#include <QPoint>
#include <QString>

#include "window/shared/show_failure.h"

class QMenu;
class PictureControl;

class PictureMenu : public QObject {
    Q_OBJECT

  public:
    using Section = std::function<void(QMenu& menu, PictureControl& picture)>;
    // Asks where to save the picture, starting in `folder`; an empty path when the user cancels.
    using FileChooser = std::function<QString(QWidget* parent, const QString& folder)>;

    PictureMenu(PictureControl* picture, QWidget* window);
    ~PictureMenu() override;

    void addSection(Section section);

    // The menu as it would open now.
    std::unique_ptr<QMenu> makeMenu();

    // Where the next save starts: the folder of the file chosen last in this run, else the
    // user's pictures folder. Kept for the run only.
    QString saveFolder() const;

    // The file dialog and the box that tells of a picture that could not be saved; the tests
    // put their own in place.
    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
    void setSvgFileChooser(FileChooser chooser) { chooseSvgFile_ = std::move(chooser); }
    void setErrorDisplay(FailureDisplay display) { showError_ = std::move(display); }

    // The menu's commands.
    void copyPicture();
    void savePictureAs();
    void savePictureAsSvg();
    void copyValues();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void popUp(QPoint globalPosition);

    PictureControl* picture_;
    QWidget* window_;
    std::vector<Section> sections_;
    FileChooser chooseFile_;
    FileChooser chooseSvgFile_;
    QString lastFolder_; // empty until a file has been chosen
    FailureDisplay showError_ = ShowFailureBox;
};

// Makes Qt's file dialogs keep what they remember in a folder of this run's own; call it before
// showing one.
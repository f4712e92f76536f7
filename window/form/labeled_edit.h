// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// A single-line edit with a caption label standing above it, left-aligned with it. The label
// follows the edit when it moves and is shown, hidden, enabled and disabled with it, and names
// it for screen readers. The edit takes any text of any length; entering it other than by a
// mouse click selects all of it.
#pragma once

#include <QLineEdit>

class QLabel;

class LabeledEdit : public QLineEdit {
    Q_OBJECT

  public:
    LabeledEdit(const QString& caption, QWidget* parent);

    QLabel* editLabel() const { return editLabel_; }
    void setVisible(bool visible) override;

    // Qt's line edit keeps an undo record of 16 bytes for every character a change inserts or
    // removes, and never gives their memory back: each paste of a megabyte, and each retyping
    // over it, would add 16 MB for good. Changes from or to a text longer than this keep no
    // undo history; shorter texts undo as usual.
    static constexpr qsizetype kUndoTextLimit = 10000;

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void placeLabel();
    void dropUndoOfLongText(const QString& text);

    QLabel* editLabel_;
    qsizetype lastLength_ = 0;
};

// Sizes a label to its text in its font: as wide as the text (an empty one as wide as a blank)
// and one text line high, growing to the right from where it stands.
void fitLabelToText(QLabel* label);

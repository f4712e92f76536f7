// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// A spin button bound to an edit: a narrow control at the edit's right side with an upper and a
// lower arrow, stepping its position by 1 within [minimum, maximum] without wrapping around.
// Every change of position rewrites the edit's text in decimal, which the edit reports as a
// change of its text. The mouse wheel over it steps it by one a notch, as the arrows do.
#pragma once

#include <QTimer>
#include <QWidget>

class QLineEdit;

class UpDown : public QWidget {
    Q_OBJECT

  public:
    UpDown(int minimum, int maximum, int position, QWidget* parent);

    // Attaches the spin button at the edit's right side and writes its position into the edit.
    void setBuddy(QLineEdit* edit);
    QLineEdit* buddy() const { return buddy_; }

    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    int position() const { return position_; }

    // The position a step starts from, and the value a screen reader reads: the edit's text
    // when that is a decimal number (clamped to the range), else the last position.
    int value() const;

    // One step up (+1) or down (-1), as a click on an arrow; at a bound it does nothing.
    void step(int delta);

    // To `target`, clamped to the range, in one change of the edit's text (a screen reader
    // setting the value); nothing when that is the value already.
    void moveTo(int target);

    // Whether an arrow is held down with the mouse, repeating.
    bool isHeld() const { return heldArrow_ != 0; }

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    int arrowAt(QPoint point) const; // +1 upper arrow, -1 lower arrow
    void repeat();
    void release();
    void announceValue();

    int minimum_;
    int maximum_;
    int position_;
    QLineEdit* buddy_ = nullptr;
    int announcedValue_;
    int heldArrow_ = 0;
    bool pointerOnHeldArrow_ = false;
    int wheelRemainder_ = 0;   // eighths of a degree short of a whole notch
    int wheelNotchesLeft_ = 0; // of the notches of one wheel event, those not stepped yet
    // Single-shot and armed again only after a step has run, so however slow a step and its
    // repaint are, a held arrow never has steps waiting behind them.
    QTimer repeatTimer_;
};

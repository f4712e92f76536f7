// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's keyboard: which key, with the focus on which kind of control, clicks a button,
// steps a spin button or moves the focus among the panel's controls. The window hands it every
// key press that reaches one of the panel's controls or the window itself.
#pragma once

#include <utility>
#include <vector>

class QKeyEvent;
class QLineEdit;
class QPushButton;
class QWidget;
class UpDown;

class WindowKeyboard {
  public:
    // The controls the keys act on; `panelOrder` is the panel's controls in tab order, tab stops
    // or not, and holds all the others.
    struct Controls {
        QLineEdit* angleEdit;
        QLineEdit* radiusEdit;
        UpDown* angleSpin;
        UpDown* radiusSpin;
        QPushButton* start;
        QPushButton* cancella;
        std::vector<QWidget*> panelOrder;
    };

    explicit WindowKeyboard(Controls controls) : controls_(std::move(controls)) {}

    // Runs what `key` does with the focus on `focus` (the window itself when no control has it);
    // false for a key the window leaves to the control.
    bool handleKey(QWidget* focus, const QKeyEvent& key);

  private:
    enum class Action : int;
    void run(Action action, QWidget* focus, int key);
    void clickAccelerator(int key);
    void focusTabStop(QWidget* from, int direction);
    void focusNeighbour(QWidget* from, int direction);
    bool isTabStop(QWidget* control) const;
    UpDown* spinOf(QWidget* focus) const;

    Controls controls_;
};

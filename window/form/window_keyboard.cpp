// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form/window_keyboard.h"

#include <algorithm>

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "window/form/up_down.h"

enum class WindowKeyboard::Action : int {
    Clear,           // click Cancella
    Accelerator,     // click Start (S) or Cancella (C), each only while enabled
    NextTabStop,     // Tab
    PreviousTabStop, // Shift+Tab
    ClickFocused,    // click the focused button
    Nothing,         // swallow the key, so that it does not reach the window
    PreviousControl, // the previous control of the panel, tab stop or not
    NextControl,     // the next one
    StepUp,          // the spin button of the focused edit, or the focused one
    StepDown,
};

namespace {

// What has the focus, as the keys tell it apart; one bit each, so a key can name several.
enum FocusKind : unsigned {
    kEdit = 1,
    kButton = 2,
    kCheckBox = 4,
    kSpinButton = 8,
    kOtherFocus = 16,
    kAnywhere = 31,
};

} // namespace

bool WindowKeyboard::handleKey(QWidget* focus, const QKeyEvent& key) {
    // The keyboard of the window: a key with exactly these modifiers (the keypad's aside), with
    // the focus on one of these kinds of control, does this.
    struct Binding {
        int key;
        Qt::KeyboardModifiers modifiers;
        unsigned focus;
        Action action;
    };
    static const Binding kBindings[] = {
        // Anywhere, also inside an edit.
        {Qt::Key_Escape, Qt::NoModifier, kAnywhere, Action::Clear},
        {Qt::Key_S, Qt::AltModifier, kAnywhere, Action::Accelerator},
        {Qt::Key_C, Qt::AltModifier, kAnywhere, Action::Accelerator},
        {Qt::Key_Tab, Qt::NoModifier, kAnywhere, Action::NextTabStop},
        {Qt::Key_Backtab, Qt::ShiftModifier, kAnywhere, Action::PreviousTabStop},
        {Qt::Key_Backtab, Qt::NoModifier, kAnywhere, Action::PreviousTabStop},
        // Enter clicks a button; in an edit or on a check box it does nothing.
        {Qt::Key_Return, Qt::NoModifier, kButton, Action::ClickFocused},
        {Qt::Key_Enter, Qt::NoModifier, kButton, Action::ClickFocused},
        {Qt::Key_Return, Qt::NoModifier, kEdit | kCheckBox, Action::Nothing},
        {Qt::Key_Enter, Qt::NoModifier, kEdit | kCheckBox, Action::Nothing},
        {Qt::Key_S, Qt::NoModifier, kButton | kCheckBox, Action::Accelerator},
        {Qt::Key_C, Qt::NoModifier, kButton | kCheckBox, Action::Accelerator},
        // The arrows move the focus among the panel's controls, and step the spin buttons.
        {Qt::Key_Left, Qt::NoModifier, kButton | kCheckBox | kSpinButton, Action::PreviousControl},
        {Qt::Key_Right, Qt::NoModifier, kButton | kCheckBox | kSpinButton, Action::NextControl},
        {Qt::Key_Up, Qt::NoModifier, kButton | kCheckBox, Action::PreviousControl},
        {Qt::Key_Down, Qt::NoModifier, kButton | kCheckBox, Action::NextControl},
        {Qt::Key_Up, Qt::NoModifier, kEdit | kSpinButton, Action::StepUp},
        {Qt::Key_Down, Qt::NoModifier, kEdit | kSpinButton, Action::StepDown},
    };
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const Controls& c = controls_;
    const unsigned kind = focus == c.angleEdit || focus == c.radiusEdit ? kEdit
                          : focus == c.start || focus == c.cancella     ? kButton
                          : qobject_cast<QCheckBox*>(focus) != nullptr  ? kCheckBox
                          : qobject_cast<UpDown*>(focus) != nullptr     ? kSpinButton
                                                                        : kOtherFocus;
    for (const Binding& binding : kBindings)
        if (binding.key == key.key() && binding.modifiers == modifiers && (binding.focus & kind)) {
            run(binding.action, focus, key.key());
            return true;
        }
    return false;
}

UpDown* WindowKeyboard::spinOf(QWidget* focus) const {
    if (focus == controls_.angleEdit)
        return controls_.angleSpin;
    if (focus == controls_.radiusEdit)
        return controls_.radiusSpin;
    return qobject_cast<UpDown*>(focus);
}

void WindowKeyboard::run(Action action, QWidget* focus, int key) {
    switch (action) {
    case Action::Clear:
        controls_.cancella->click();
        break;
    case Action::Accelerator:
        clickAccelerator(key);
        break;
    case Action::NextTabStop:
        focusTabStop(focus, +1);
        break;
    case Action::PreviousTabStop:
        focusTabStop(focus, -1);
        break;
    case Action::ClickFocused:
        static_cast<QPushButton*>(focus)->click();
        break;
    case Action::Nothing:
        break;
    case Action::PreviousControl:
        focusNeighbour(focus, -1);
        break;
    case Action::NextControl:
        focusNeighbour(focus, +1);
        break;
    case Action::StepUp:
        spinOf(focus)->step(+1);
        break;
    case Action::StepDown:
        spinOf(focus)->step(-1);
        break;
    }
}

void WindowKeyboard::clickAccelerator(int key) {
    QPushButton* button = key == Qt::Key_S ? controls_.start : controls_.cancella;
    if (button->isEnabled())
        button->click();
}

bool WindowKeyboard::isTabStop(QWidget* control) const {
    return control != controls_.angleSpin && control != controls_.radiusSpin;
}

void WindowKeyboard::focusTabStop(QWidget* from, int direction) {
    const std::vector<QWidget*>& order = controls_.panelOrder;
    const auto count = static_cast<int>(order.size());
    const auto found = std::find(order.begin(), order.end(), from);
    // From outside the panel's controls (the window itself) Tab starts at the first tab stop.
    int index = found == order.end() ? (direction > 0 ? -1 : count)
                                     : static_cast<int>(found - order.begin());
    for (int tried = 0; tried < count; ++tried) {
        index = (index + direction + count) % count;
        QWidget* control = order[index];
        if (isTabStop(control) && control->isEnabled() && control->isVisible()) {
            control->setFocus(direction > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void WindowKeyboard::focusNeighbour(QWidget* from, int direction) {
    const std::vector<QWidget*>& order = controls_.panelOrder;
    const auto count = static_cast<int>(order.size());
    const auto found = std::find(order.begin(), order.end(), from);
    if (found == order.end())
        return;
    int index = static_cast<int>(found - order.begin());
    for (int tried = 1; tried < count; ++tried) {
        index = (index + direction + count) % count;
        QWidget* control = order[index];
        if (control->isEnabled() && control->isVisible()) {
            control->setFocus(direction > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

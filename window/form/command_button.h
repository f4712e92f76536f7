// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// A command button of the panel (Start, Cancella): a push button whose accelerator the window
// handles itself. A class of its own so that screen readers are given an interface of the
// program's, which tells the accelerator on the press action.
#pragma once

#include <QPushButton>

class CommandButton : public QPushButton {
    Q_OBJECT

  public:
    using QPushButton::QPushButton;
};

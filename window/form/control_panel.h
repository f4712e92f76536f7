// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The raised panel on the right that holds the inputs, the band rows and the two buttons. A
// frame of its own kind only so that screen readers can be given its controls in the order a
// reader of the panel meets them, which is not the order they were built in.
#pragma once

#include <QFrame>

class ControlPanel : public QFrame {
    Q_OBJECT

  public:
    using QFrame::QFrame;
};

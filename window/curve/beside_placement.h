// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a second window opens: beside the main window, right of it where it fits there, else
// left, as tall as the screen allows and never beyond the screen. Where neither side has room,
// as wide as the wider side allows but no narrower than its least width, at that edge of the
// screen, over as little of the main window as it can: over the picture's side, not the
// panel's, when the two sides are as wide.
#pragma once

#include <QRect>
#include <QSize>

// `screen` the screen's available area, `mainFrame` the main window's outer frame, `wanted` and
// `least` the second window's outer size as it would be and at its smallest. The frame of the
// second window is returned; its top is the main window's, moved up to fit the screen.
QRect besideMainWindow(const QRect& screen, const QRect& mainFrame, QSize wanted, QSize least);

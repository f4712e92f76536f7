// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's first place: centred on the desktop (the area that spans all monitors) by its
// outer frame, never past the desktop's top-left corner. The frame is the window manager's and
// is known only once the window manager has framed the window: before that the window is
// placed by its own size, which is its frame's while it has none.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// left = (desktop width − frame width) div 2 and top = (desktop height − frame height) div 2,
// each at least 0, from the desktop's top-left corner.
QPoint centredPosition(const QRect& desktop, const QSize& frame);

// Places the window, not yet shown, centred by its size; and once more, centred by its frame,
// when its frame first becomes known. On Wayland it leaves the place to the compositor.
void centreOnDesktop(QWidget& window);

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/curve/beside_placement.h"

#include <algorithm>

QRect besideMainWindow(const QRect& screen, const QRect& mainFrame, QSize wanted, QSize least) {
    const int roomRight = std::max(0, screen.right() - mainFrame.right());
    const int roomLeft = std::max(0, mainFrame.left() - screen.left());
    // The picture is on the main window's left, its panel on the right: on a tie, the left.
    const bool right = roomRight > roomLeft;
    const int room = right ? roomRight : roomLeft;
    const int width =
        std::min(screen.width(), std::max(least.width(), std::min(wanted.width(), room)));
    const int height = std::min(screen.height(), std::max(least.height(), wanted.height()));
    const int left = right ? std::min(mainFrame.right() + 1, screen.right() + 1 - width)
                           : std::max(mainFrame.left() - width, screen.left());
    const int top = std::clamp(mainFrame.top(), screen.top(),
                               std::max(screen.top(), screen.bottom() + 1 - height));
    return {left, top, width, height};
}

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// A control whose mouse button is down and repeating (a held spin arrow) holds the mouse
// capture; before a message box takes over the program it is told to release it.
#pragma once

#include <QEvent>
#include <QPointer>
#include <QWidget>

// The control that holds the capture, if any.
inline QPointer<QWidget>& mouseCaptureHolder() {
    static QPointer<QWidget> holder;
    return holder;
}

// Sent to the holder: stop repeating and release the mouse capture.
inline QEvent::Type releaseMouseCaptureEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

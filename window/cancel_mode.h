// A control whose mouse button is down and repeating (a held spin arrow) holds the mouse
// capture; before a message box takes over the program it is told to let go.
#pragma once

#include <QEvent>
#include <QPointer>
#include <QWidget>

// The control that holds the capture, if any.
inline QPointer<QWidget>& mouseCaptureHolder() {
    static QPointer<QWidget> holder;
    return holder;
}

// Sent to the holder: stop repeating and let go of the capture.
inline QEvent::Type cancelModeEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

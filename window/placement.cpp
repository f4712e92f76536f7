// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/placement.h"

#include <algorithm>

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

QRect desktopArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect();
}

// Watches the window until the window manager has given it a frame, places it by that frame
// once, and goes. Without a window manager there is no frame, and the first place stands.
class FrameWatch : public QObject {
  public:
    explicit FrameWatch(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The window manager frames a window as it maps it, and moves it into the frame.
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
        case QEvent::WindowActivate:
            break;
        default:
            return false;
        }
        const QWindow* handle = window_.windowHandle();
        if (handle == nullptr || handle->frameMargins().isNull())
            return false;
        window_.move(centredPosition(desktopArea(), handle->frameGeometry().size()));
        window_.removeEventFilter(this);
        deleteLater();
        return false;
    }

  private:
    QWidget& window_;
};

} // namespace

QPoint centredPosition(const QRect& desktop, const QSize& frame) {
    return desktop.topLeft() + QPoint(std::max(0, (desktop.width() - frame.width()) / 2),
                                      std::max(0, (desktop.height() - frame.height()) / 2));
}

void centreOnDesktop(QWidget& window) {
    // A Wayland client cannot place its window: the compositor does, and a move would be ignored.
    if (QGuiApplication::primaryScreen() == nullptr ||
        QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    window.move(centredPosition(desktopArea(), window.frameGeometry().size()));
    new FrameWatch(window);
}

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/shared/show_failure.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

#include "window/shared/mouse_capture.h"
#include "window/shared/shown_text.h"

QString ApplicationTitleFromFile(const QString& programFile) {
    QString title = QFileInfo(programFile).fileName();
    title.truncate(title.indexOf(u'.') < 0 ? title.size() : title.indexOf(u'.'));
    return title.left(1) + title.mid(1).toLower();
}

QString ApplicationTitle() {
    return ApplicationTitleFromFile(QCoreApplication::applicationFilePath());
}

QString FailureText(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

namespace {

// A message box wraps its text only where a line may break; a run of digits never may, and the
// box would grow as wide as the run. A zero-width space after every few characters lets it
// break there, unseen.
QString breakable(const QString& text) {
    constexpr qsizetype kRun = 16;
    QString result;
    result.reserve(text.size() + text.size() / kRun);
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        result.append(text.at(i));
        if (text.at(i).isSpace())
            run = 0;
        else if (++run >= kRun && !text.at(i).isHighSurrogate() && i + 1 < text.size()) {
            result.append(QChar(0x200B));
            run = 0;
        }
    }
    return result;
}

} // namespace

QString shownFailureText(const QString& text) {
    const qsizetype open = text.indexOf(u'\'');
    const qsizetype close = text.lastIndexOf(u'\'');
    if (open < 0 || close <= open)
        return shownText(text);
    return text.left(open + 1) + shownText(text.mid(open + 1, close - open - 1)) + text.mid(close);
}

QString failureBoxText(const QString& text) {
    return breakable(shownFailureText(text));
}

namespace {

// Holds back the repaint of the window behind a message box until the box has been painted:
// the window's repaint can be slow (an edit holding a pasted megabyte lays out and draws all of
// it), and the user is to see at once what happened. The window is repainted right after. Its
// request to be repainted is kept, not dropped, and sent again once the box has been painted.
class BoxPaintedFirst : public QObject {
  public:
    BoxPaintedFirst(QMessageBox& box, QWidget* window) : box_(&box), window_(window) {
        if (window_ == nullptr)
            return;
        window_->installEventFilter(this);
        box.installEventFilter(this);
    }
    ~BoxPaintedFirst() override { release(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::UpdateRequest) {
            held_ = true;
            return true;
        }
        if (watched == box_ && event->type() == QEvent::Paint)
            release();
        return false;
    }

  private:
    void release() {
        if (window_ == nullptr)
            return;
        window_->removeEventFilter(this);
        if (held_)
            QCoreApplication::postEvent(window_, new QEvent(QEvent::UpdateRequest));
        window_ = nullptr;
    }

    QPointer<QMessageBox> box_;
    QPointer<QWidget> window_;
    bool held_ = false;
};

} // namespace

void ShowFailureBox(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
    const BoxPaintedFirst paintedFirst(box, parent ? parent->window() : nullptr);
    box.exec();
}

void ShowFailure(const QString& message, QWidget* window, const FailureDisplay& display) {
    QWidget* holder = mouseCaptureHolder() ? mouseCaptureHolder().data() : QWidget::mouseGrabber();
    if (holder) {
        QEvent release(releaseMouseCaptureEvent());
        QCoreApplication::sendEvent(holder, &release);
        if (QWidget::mouseGrabber() == holder)
            holder->releaseMouse();
    }
    QPointer<QWidget> active = QApplication::activeWindow() ? QApplication::activeWindow() : window;
    QPointer<QWidget> focus = active ? active->focusWidget() : nullptr;
    display(active, ApplicationTitle(), failureBoxText(FailureText(message)));
    if (active) {
        active->activateWindow();
        if (focus)
            focus->setFocus(Qt::ActiveWindowFocusReason);
    }
}

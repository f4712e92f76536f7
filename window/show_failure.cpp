#include "window/show_failure.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

#include "window/mouse_capture.h"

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

void ShowFailureBox(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
    box.setWindowModality(Qt::ApplicationModal);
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
    display(active, ApplicationTitle(), FailureText(message));
    if (active) {
        active->activateWindow();
        if (focus)
            focus->setFocus(Qt::ActiveWindowFocusReason);
    }
}

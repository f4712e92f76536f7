// Start-up: the application object, the one window centred on the desktop, the event loop.
// The program takes no arguments, reads no settings and returns 0 when its window is closed.
#include <algorithm>

#include <QApplication>
#include <QIcon>
#include <QScreen>

#include "window/main_window.h"
#include "window/qt_translations.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    installQtTranslations(application);
    application.setWindowIcon(QIcon(QStringLiteral(":/icons/iridella.png")));
    application.setDesktopFileName(QStringLiteral("iridella"));

    TForm1 Form1;
    // Centred on the whole desktop, all monitors together, never off its top-left corner.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->virtualGeometry();
        const QSize size = Form1.frameGeometry().size();
        Form1.move(desktop.left() + std::max(0, (desktop.width() - size.width()) / 2),
                   desktop.top() + std::max(0, (desktop.height() - size.height()) / 2));
    }
    Form1.show();
    return application.exec();
}

// Start-up: the application object, the one window centred on the desktop, the event loop.
// The program takes no arguments but --help and --version, reads no settings and returns 0 when
// its window is closed.
#include <algorithm>

#include <QApplication>
#include <QIcon>
#include <QScreen>

#include "iridella_version.h"
#include "window/command_line.h"
#include "window/main_window.h"

int main(int argc, char* argv[]) {
    if (const auto status = commandLineExitStatus(argc, argv))
        return *status;
    QApplication application(argc, argv);
    if (const auto status = commandLineExitStatusAfterQt(QCoreApplication::arguments()))
        return *status;
    application.setWindowIcon(QIcon(QStringLiteral(":/icons/iridella.png")));
    application.setDesktopFileName(QString::fromLatin1(iridella::kDesktopId));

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

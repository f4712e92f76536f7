// Start-up: the application object, the one window centred on the desktop, the event loop.
// The program takes no arguments, reads no settings and returns 0 when its window is closed.
#include <QApplication>
#include <QIcon>

#include "window/main_window.h"
#include "window/memory_release.h"
#include "window/placement.h"
#include "window/qt_translations.h"

int main(int argc, char* argv[]) {
    releaseLargeBlocksWhenFreed();
    QApplication application(argc, argv);
    installQtTranslations(application);
    application.setWindowIcon(QIcon(QStringLiteral(":/icons/iridella.png")));
    application.setDesktopFileName(QStringLiteral("iridella"));

    TForm1 Form1;
    centreOnDesktop(Form1);
    Form1.show();
    return application.exec();
}

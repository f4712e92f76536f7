// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up: the application object, the one window centred on the desktop, the event loop.
// The program takes no arguments but --help and --version, reads no settings and returns 0 when
// its window is closed.
#include <thread>

#include <QApplication>
#include <QIcon>

#include "iridella_version.h"
#include "passes/rainbow_rays.h"
#include "window/command_line.h"
#include "window/form/main_window.h"
#include "window/memory_release.h"
#include "window/placement.h"
#include "window/qt_translations.h"

int main(int argc, char* argv[]) {
    if (const auto status = commandLineExitStatus(argc, argv))
        return *status;
    releaseLargeBlocksWhenFreed();
    QApplication application(argc, argv);
    if (const auto status = commandLineExitStatusAfterQt(QCoreApplication::arguments()))
        return *status;
    installQtTranslations(application);
    application.setWindowIcon(QIcon(QStringLiteral(":/icons/iridella.png")));
    application.setDesktopFileName(QString::fromLatin1(iridella::kDesktopId));

    // The bands' rainbow rays, which the value labels' tooltips and the curve window give,
    // found while the window opens rather than on the first keystroke; joined when the program
    // ends.
    const std::jthread rainbowRays([] {
        passes::BandRainbowRay(0, passes::Bow::Primary);
        passes::BandRainbowRay(0, passes::Bow::Secondary);
    });

    TForm1 Form1;
    centreOnDesktop(Form1);
    Form1.show();
    return application.exec();
}

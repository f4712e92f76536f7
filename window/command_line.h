// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window program's command line: --help and --version, and otherwise only Qt's own options.
#pragma once

#include <optional>

#include <QStringList>

// The exit status when the command line ends the program at once (after --help, --version or
// an argument it does not take), nothing when the window is to start.
//
// Every argument is looked at before the application object exists, from argv, so that --help,
// --version and an argument the program does not take are answered without a display. Qt's own
// options (-platform NAME and the like, in either spelling) are passed over there, by their
// documented names; the second look, at QCoreApplication::arguments() once the application
// object has taken out those it knows, refuses whatever it left.
std::optional<int> commandLineExitStatus(int argc, char** argv);
std::optional<int> commandLineExitStatusAfterQt(const QStringList& arguments);

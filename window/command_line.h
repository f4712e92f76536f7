// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window program's command line: --help and --version, and otherwise only Qt's own options.
#pragma once

#include <optional>

#include <QStringList>

// The exit status when the command line ends the program at once (after --help, --version or
// an argument it does not take), nothing when the window is to start.
//
// --help and --version need no display, so they are answered before the application object
// exists, from argv. Qt's own options (-platform and the like) are only known once the
// application object has taken them out; until then an argument that is not ours is left for
// the second look, at QCoreApplication::arguments(), where it is an error.
std::optional<int> commandLineExitStatus(int argc, char** argv);
std::optional<int> commandLineExitStatusAfterQt(const QStringList& arguments);

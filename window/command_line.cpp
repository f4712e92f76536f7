// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include <QCommandLineParser>

#include "iridella_version.h"

namespace {

constexpr const char* kHelp =
    "Usage: iridella [options]\n"
    "Shows how a ray of sunlight passes through a spherical water drop and splits into\n"
    "colours: the geometry of the primary rainbow. Set the angle of incidence and the drop\n"
    "radius, tick the colour bands and press Start to see each band's path and exit angle.\n"
    "\n"
    "Options:\n"
    "  -h, --help     Displays this help and exits.\n"
    "  -v, --version  Displays version information and exits.\n"
    "\n"
    "Besides these the program takes only Qt's own options, such as -platform NAME,\n"
    "-display DISPLAY or -style STYLE. It exits with status 0 when its window is closed,\n"
    "with status 2 for any other argument, and with status 3 when this help or the version\n"
    "cannot be written.\n";

// 0 once `text` has reached standard output; otherwise, as for a full disk, a message and 3.
int answer(const std::string& text) {
    errno = 0;
    if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0)
        return 0;
    std::fprintf(stderr, "iridella: cannot write to standard output: %s\n",
                 std::strerror(errno != 0 ? errno : EIO));
    return 3;
}

// Qt's documented options of the application object, its widgets and its X11 platform, as
// they stand before Qt has taken them: those followed by a value, and those without one.
constexpr const char* kQtOptionsWithValue[] = {"platform",
                                               "platformpluginpath",
                                               "platformtheme",
                                               "plugin",
                                               "qwindowgeometry",
                                               "geometry",
                                               "qwindowtitle",
                                               "title",
                                               "qwindowicon",
                                               "icon",
                                               "display",
                                               "session",
                                               "style",
                                               "stylesheet",
                                               "name",
                                               "visual"};
constexpr const char* kQtFlags[] = {"reverse", "widgetcount", "testability",
                                    "nograb",  "dograb",      "sync"};

// The name of a Qt option written "-name" or "--name", with "=value" cut off; empty for any
// other argument.
QString qtOptionName(const QString& argument) {
    if (!argument.startsWith(u'-') || argument == QStringLiteral("-"))
        return QString();
    QString name = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
    return name.left(name.indexOf(u'='));
}

// The arguments without Qt's own options and their values.
QStringList withoutQtOptions(const QStringList& arguments) {
    QStringList left;
    for (qsizetype at = 0; at < arguments.size(); ++at) {
        const QString name = qtOptionName(arguments[at]);
        const bool inlineValue = arguments[at].contains(u'=');
        const auto named = [&name](const char* option) { return name == QLatin1String(option); };
        if (std::any_of(std::begin(kQtOptionsWithValue), std::end(kQtOptionsWithValue), named)) {
            if (!inlineValue)
                ++at;
        } else if (!std::any_of(std::begin(kQtFlags), std::end(kQtFlags), named) || inlineValue) {
            left.append(arguments[at]);
        }
    }
    return left;
}

std::optional<int> exitStatus(const QStringList& arguments, bool qtOptionsTaken) {
    QCommandLineParser parser;
    // Named only: the help is kHelp, written whole, so the parser's own help text is never used.
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    const bool understood =
        parser.parse(qtOptionsTaken ? arguments : withoutQtOptions(arguments)) &&
        parser.positionalArguments().isEmpty();
    if (!understood) {
        const QString problem = parser.positionalArguments().isEmpty()
                                    ? parser.errorText()
                                    : QStringLiteral("Unexpected argument '%1'.")
                                          .arg(parser.positionalArguments().constFirst());
        std::fprintf(stderr, "iridella: %s\nTry 'iridella --help' for more information.\n",
                     qPrintable(problem));
        return 2;
    }
    if (parser.isSet(help))
        return answer(kHelp);
    if (parser.isSet(version))
        return answer(std::string("iridella ") + iridella::kVersion + "\n" +
                      iridella::kVersionNotice);
    return std::nullopt;
}

} // namespace

std::optional<int> commandLineExitStatus(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return exitStatus(arguments, false);
}

std::optional<int> commandLineExitStatusAfterQt(const QStringList& arguments) {
    return exitStatus(arguments, true);
}

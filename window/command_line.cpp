#include "window/command_line.h"

#include <cstdio>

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
    "and with status 2 for any other argument.\n";

std::optional<int> exitStatus(const QStringList& arguments, bool qtOptionsTaken) {
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help and exits."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Displays version information and exits."));
    parser.addOption(help);
    parser.addOption(version);
    const bool understood = parser.parse(arguments) && parser.positionalArguments().isEmpty();
    if (!understood && !qtOptionsTaken)
        return std::nullopt;
    if (!understood) {
        const QString problem = parser.positionalArguments().isEmpty()
                                    ? parser.errorText()
                                    : QStringLiteral("Unexpected argument '%1'.")
                                          .arg(parser.positionalArguments().constFirst());
        std::fprintf(stderr, "iridella: %s\nTry 'iridella --help'.\n", qPrintable(problem));
        return 2;
    }
    if (parser.isSet(help)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("iridella %s\n%s", iridella::kVersion, iridella::kVersionNotice);
        return 0;
    }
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

// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "usage.h"

#include "passes/start_up.h"

namespace render {

// The help after the options whose defaults are the window's start-up inputs.
constexpr const char* kAfterDefaults =
    "  --bands LIST     comma-separated band keys (Rosso,Arancio,Giallo,Verde,Blu,Indaco,Viola)\n"
    "                   or captions (Arancione), in any case, or 'all' (default: none)\n"
    "  --separator C    the decimal separator, one character (default .)\n"
    "  --points         before each band's line, one line '<key> <stroke 1-7> <x> <y>' for\n"
    "                   every point it plots, in drop coordinates, inside the picture or not\n"
    "  --png FILE       write the picture as it stands at the end, or at a failure, as an\n"
    "                   8-bit RGB PNG whose text chunks record the inputs and the values;\n"
    "                   '-' writes it to standard output instead of the value lines\n"
    "  --sweep FROM:TO:STEP\n"
    "                   instead of one pass, a CSV table of the ticked bands' exit angles\n"
    "                   for the angles of incidence from FROM to TO in steps of STEP\n"
    "                   (degrees, written with the separator), as below\n"
    "  --degrees        with --sweep, the exit angles in degrees instead of radians\n"
    "  --rainbow        instead of one pass, each ticked band's rainbow ray, as below\n"
    "  -h, --help       show this text\n"
    "  --version        show the version\n"
    "\n"
    "Every option that takes a value takes it as the next argument or after '=', as in\n"
    "--angle=60. --sweep and --rainbow take --bands, --radius and --separator; --size,\n"
    "--angle, --points and --png belong to the single pass.\n"
    "\n"
    "Standard output: '<key> <exit angle>' per traced band, in table order.\n"
    "\n"
    "The sweep's table (CSV, RFC 4180) has the header row 'angle,<band keys>' and one row per\n"
    "angle: its text, then for each ticked band the value text that a pass at that angle\n"
    "writes on the window's start-up picture, or the message of the failure that ends it,\n"
    "quoted. The angles are stepped in decimal arithmetic and written without exponent or\n"
    "trailing zeros: 0:1:0.1 gives 0, 0.1, 0.2, ..., 0.9, 1. TO is the last angle where a step\n"
    "lands on it. With the separator ',' every field holding a comma is quoted. Rows end in\n"
    "CR LF. A table of more than 10^9 rows is refused before it starts; one that takes more\n"
    "than about a second, written elsewhere than to a terminal, tells how far it has come on\n"
    "standard error where that is a terminal. The exit angles from 0 to 90 degrees in steps\n"
    "of 0.5, for all bands:\n"
    "  iridella-render --sweep 0:90:0.5 --bands all > exit-angles.csv\n"
    "\n"
    "The rainbow ray of a band is the ray whose exit angle is largest: near its angle of\n"
    "incidence many rays leave the drop together and the bow is bright. --rainbow finds it\n"
    "on a grid of 1e-9 degrees, for the radius given, and prints '<key> <angle of incidence>\n"
    "<exit angle> <bow angle>' per ticked band: the angle in degrees, the largest exit angle\n"
    "in radians, and the bow's angle in degrees, twice that exit angle, with 15 significant\n"
    "digits and the separator:\n"
    "  iridella-render --rainbow --bands Rosso\n"
    "  Rosso 59.549345489 0.370243015048904 42.4267243130017\n"
    "\n"
    "Exit status:\n"
    "  0  the pass completes, the table or the rainbow rays are written\n"
    "  1  the pass or the search for a rainbow ray fails, or the radius does not read; the\n"
    "     message is on standard error\n"
    "  2  the arguments are unusable; the reason is on standard error\n"
    "  3  the PNG file or standard output cannot be written\n";

std::string usageText() {
    const std::string size = std::to_string(passes::kStartUpPictureWidth) + "x" +
                             std::to_string(passes::kStartUpPictureHeight);
    const std::string radius(passes::kStartUpRadiusText);
    const std::string angle(passes::kStartUpAngleText);
    // clang-format off
    return
    "Usage: iridella-render [OPTION]...\n"
    "Traces the ticked colour bands of the primary rainbow through a drop, as the Iridella\n"
    "window does when Start is pressed, and prints each traced band's exit angle in radians.\n"
    "With --sweep it prints a table of exit angles over many angles of incidence instead, and\n"
    "with --rainbow each band's rainbow ray.\n"
    "\n"
    "Options:\n"
    "  --size WxH       picture size in pixels (default " + size + ")\n"
    "  --radius TEXT    drop radius text, read as the window reads it (default " + radius +
    ")\n"
    "  --angle TEXT     angle of incidence text in degrees (default " + angle + ")\n"
        + kAfterDefaults;
    // clang-format on
}

} // namespace render

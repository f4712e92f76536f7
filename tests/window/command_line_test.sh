#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
# SPDX-License-Identifier: GPL-3.0-or-later

# The window program's command line as a user meets it: --help and --version answer without a
# display, Qt's own options are taken first, anything else is refused with status 2, and with no
# arguments the window starts and runs.
#   command_line_test.sh IRIDELLA VERSION
set -u
iridella=$1
version=$2
source "$(dirname "$0")/../checks.sh"

# No display at all for the answers that need none.
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
offscreen=(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work")

for option in --version -v; do
    out=$("${nodisplay[@]}" "$iridella" $option 2>"$work/err"); status=$?
    check "$option status and first line" "0 iridella $version" "$status $(head -1 <<<"$out")"
    check "$option licence line" \
        "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>." \
        "$(sed -n 3p <<<"$out")"
    check "$option quiet on standard error" "" "$(cat "$work/err")"
done
help=$("${nodisplay[@]}" "$iridella" --help); status=$?
check "--help status and usage line" "0 Usage: iridella [options]" "$status $(head -1 <<<"$help")"
check "--help names both options" "2" "$(grep -cE '^  -h, --help |^  -v, --version ' <<<"$help")"
out=$("${nodisplay[@]}" "$iridella" -h)
check "-h is --help" "$help" "$out"

# Qt's own options, in either spelling, are Qt's: what is left is the program's.
for args in "-platform offscreen --version" "--platform offscreen -v" \
    "-platform offscreen -style Fusion -v"; do
    # shellcheck disable=SC2086
    out=$("${nodisplay[@]}" XDG_RUNTIME_DIR="$work" "$iridella" $args 2>/dev/null); status=$?
    check "Qt's options then ours: $args" "0 iridella $version" "$status $(head -1 <<<"$out")"
done

# Refused alike with a display and without one, before the program asks for a display.
for environment in offscreen nodisplay; do
    declare -n run=$environment
    while IFS='|' read -r args message; do
        # shellcheck disable=SC2086
        "${run[@]}" "$iridella" $args >"$work/out" 2>"$work/err"; status=$?
        check "refused ($environment): $args" "2 0" "$status $(wc -c <"$work/out")"
        check "refused ($environment): $args, message" "iridella: $message
Try 'iridella --help' for more information." "$(grep -v '^QStandardPaths' "$work/err")"
    done <<'ROWS'
--frobnicate|Unknown option 'frobnicate'.
--bogus|Unknown option 'bogus'.
stray|Unexpected argument 'stray'.
--version=3|Unexpected value after '--version'.
-platform offscreen -x|Unknown option 'x'.
--style=Fusion -reverse stray|Unexpected argument 'stray'.
-display :99 --bogus|Unknown option 'bogus'.
ROWS
    unset -n run
done

# An answer that cannot be written is an error, not a success.
if [ -w /dev/full ]; then
    for option in --help --version; do
        "${nodisplay[@]}" "$iridella" $option >/dev/full 2>"$work/err"; status=$?
        check "$option into a full standard output" \
            "3 iridella: cannot write to standard output: No space left on device" \
            "$status $(cat "$work/err")"
    done
fi

# No arguments: the window starts and is still running when stopped from outside.
"${offscreen[@]}" timeout 3 "$iridella" >/dev/null 2>&1; status=$?
check "no arguments: the program runs until stopped" 124 "$status"

finish "window command line"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
# SPDX-License-Identifier: GPL-3.0-or-later

# What `cmake --install` lays out, as an installed system sees it: the desktop entry and the
# AppStream metainfo pass the validators' strictest settings without a word, their names agree,
# every icon size is there, the manual pages read without a warning, and the programs carry no
# library search path of their own.
#   installed_files_test.sh BUILD_DIR VERSION
# Exits 77 (skipped) when a tool is missing; scripts/test.sh installs them.
set -u
build=$1
version=$2
for tool in desktop-file-validate appstreamcli man readelf; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is missing (Debian packages desktop-file-utils, appstream, man-db, binutils)"
        exit 77
    fi
done
source "$(dirname "$0")/../checks.sh"

cmake --install "$build" --prefix "$work/usr" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
share=$work/usr/share
desktop=$(cd "$share/applications" && ls)
metainfo=$(cd "$share/metainfo" && ls)
id=${desktop%.desktop}

check "desktop-file-validate says nothing" "" "$(desktop-file-validate "$share/applications/$desktop" 2>&1)"
# What each appstream says of the metainfo beyond "valid", in the strictest setting: appstream 0.16
# (Debian 12) does not know the <developer> element yet, which 1.0 (Debian 13) wants in place of
# <developer_name>; 1.0 warns that there is no homepage, which the project does not have yet.
# Anything else is a fault.
appstream_version=$(appstreamcli --version | grep -oE '[0-9]+\.[0-9]+' | head -1)
if [ "${appstream_version%%.*}" -ge 1 ]; then
    expected_status=3 expected_notes="W: $id:~: url-homepage-missing"
else
    expected_status=0 expected_notes="I: $id:[0-9]+: unknown-tag developer"
fi
notes() { sed -E 's/^ +//; s/:[0-9]+: /:[0-9]+: /' <<<"$1" | grep -E '^[EWIP]: ' | sort -u | tr '\n' ' '; }
out=$(appstreamcli validate --pedantic --no-net "$share/metainfo/$metainfo" 2>&1); status=$?
check "appstreamcli $appstream_version validate --pedantic" "$expected_status $expected_notes " \
    "$status $(notes "$out")"
out=$(appstreamcli validate-tree --pedantic --no-net "$work" 2>&1); status=$?
check "appstreamcli $appstream_version validate-tree --pedantic" "$expected_status $expected_notes " \
    "$status $(notes "$out")"

check "reverse-DNS desktop id" "1" "$(grep -cE '^[a-z0-9]+(\.[a-z0-9_]+){2,}$' <<<"$id")"
check "metainfo named after the desktop id" "$id.metainfo.xml" "$metainfo"
field() { sed -n "s|.*<$1[^>]*>\([^<]*\)</$1>.*|\1|p" "$share/metainfo/$metainfo" | head -1; }
check "component id" "$id" "$(field id)"
check "launchable" "$desktop" "$(field launchable)"
check "newest release is this version" "$version" \
    "$(sed -n 's|.*<release version="\([^"]*\)".*|\1|p' "$share/metainfo/$metainfo" | head -1)"
check "icon named after the desktop id" "Icon=$id" "$(grep '^Icon=' "$share/applications/$desktop")"
check "scalable icon" "present" \
    "$([ -s "$share/icons/hicolor/scalable/apps/$id.svg" ] && echo present || echo absent)"

# Each PNG: the size its folder names, 8 bits a sample, with alpha (colour type 6).
png_facts=$(dirname "$0")/../png_facts.py
for size in 16 24 32 48 64 128 256; do
    png=$share/icons/hicolor/${size}x${size}/apps/$id.png
    check "icon ${size}x${size}" "$size $size 8 6" \
        "$(python3 "$png_facts" "$png" 2>&1 | awk '/^header / {print $2, $3, $4, $5}')"
done
check "no other icon sizes" "7" "$(ls "$share/icons/hicolor" | grep -c '^[0-9]*x[0-9]*$')"

for program in iridella iridella-render; do
    page=$share/man/man1/$program.1.gz
    # man's own check, as lintian runs it: any warning from the formatter is a fault of the page.
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    check "manual page $program(1) formats cleanly" "" "$warnings"
    check "manual page $program(1) names its program" "1" \
        "$(man -l "$page" 2>/dev/null | grep -cE "^ +$program +- ")"
    check "$program has no search path" "" \
        "$(readelf -d "$work/usr/bin/$program" | grep -E 'RPATH|RUNPATH')"
done

# The window's page covers the curve window, the key that opens it, its tabs and its keys.
page=$(MANWIDTH=80 man -l "$share/man/man1/iridella.1.gz" 2>/dev/null)
for words in "Ctrl+D opens" "The curve window" "Curva di deviazione" "Fascio di raggi" "KEYS" \
    "Esc    closes the window."; do
    check "iridella(1) tells of '$words'" "1" "$(grep -qF "$words" <<<"$page" && echo 1)"
done
# The tool's examples are set as examples: each command on its own line, its output on the next,
# and no sentence of the text set as a heading (the only one is the exit status's).
page=$(MANWIDTH=80 man -l "$share/man/man1/iridella-render.1.gz" 2>/dev/null)
check "iridella-render(1): an example's command alone on its line" "1" \
    "$(grep -cxE ' +iridella-render --rainbow --bands Rosso' <<<"$page")"
# Every example command of the help, wide enough that none wraps, stands whole on a line.
wide=$(MANWIDTH=250 man -l "$share/man/man1/iridella-render.1.gz" 2>/dev/null | sed 's/^ *//')
"$work/usr/bin/iridella-render" --help | grep '^  iridella-render ' | sed 's/^ *//' |
    while read -r example; do
        grep -qxF -- "$example" <<<"$wide" || echo "run on: $example"
    done >"$work/examples"
check "iridella-render(1): every example of the help on a line of its own" "" \
    "$(cat "$work/examples")"
check "iridella-render(1): the example's output on a line of its own" "1" \
    "$(grep -xE -A4 ' +iridella-render --rainbow --bands Rosso' <<<"$page" |
        grep -cE '^ +Rosso [0-9.]+ [0-9.]+ [0-9.]+$')"
check "iridella-render(1): its only subheading is the exit status" "   Exit status:" \
    "$(grep -E '^   [^ ]' <<<"$page")"

finish "installed files"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package as a new user gets it: scripts/package.sh builds it (with the tests on that
# build and lintian, which must report no error or warning), its control fields and programs are
# what Debian expects, and it installs with apt-get into a fresh minimal Debian 12 that has never
# built anything, from the same archive this machine uses. There both programs answer --version,
# iridella-render draws the same PNG as the development build, the window opens on an X server
# and closes with status 0, and man shows the manual page.
#
#   package_test.sh REFERENCE_RENDER
#
# REFERENCE_RENDER is the development build's iridella-render. Needs root (chroot and mounts).
# The minimal root is made once with debootstrap and kept as a tarball in build-package/, with
# the packages apt fetched into it, so a later run starts from a fresh copy without downloading
# it again.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
here=$root/tests/package
reference_render=$1
build=${IRIDELLA_PACKAGE_BUILD_DIR:-$root/build-package}
cache=$build/debian-root
release=bookworm
start=$(date +%s)
source "$root/tests/checks.sh"

say() { echo "package test: $*"; }
[ "$(id -u)" -eq 0 ] || { say "needs root for chroot and mount"; exit 1; }

elapsed() { echo "$(($(date +%s) - $1)) s"; }

# --- Build, lintian -----------------------------------------------------------------------------
mkdir -p "$build"
say "building the package (scripts/package.sh, log in $build/package.log)"
if ! IRIDELLA_PACKAGE_BUILD_DIR=$build bash "$root/scripts/package.sh" >"$build/package.log" 2>&1; then
    tail -n 40 "$build/package.log"
    say "scripts/package.sh failed"
    exit 1
fi
tags=$(grep -E '^[EWIPXCO]: ' "$build/package.log")
say "built in $(elapsed "$start"); lintian: ${tags:-no tags at all, pedantic and info included}"
deb=$(ls "$build"/iridella_*_amd64.deb)
version=$(dpkg-deb -f "$deb" Version)
check "package file name" "iridella_${version}_amd64.deb" "$(basename "$deb")"

# --- Control fields -----------------------------------------------------------------------------
check "package name and section" "iridella science optional" \
    "$(dpkg-deb -f "$deb" Package) $(dpkg-deb -f "$deb" Section) $(dpkg-deb -f "$deb" Priority)"
check "no homepage" "" "$(dpkg-deb -f "$deb" Homepage)"
check "maintainer" "1" "$(dpkg-deb -f "$deb" Maintainer | grep -cE '^[^<>]+ <[^<>@]+@[^<>@]+>$')"
depends=$(dpkg-deb -f "$deb" Depends)
for dependency in libc6 libpng16-16 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
    check "depends on $dependency" "1" "$(tr ',' '\n' <<<"$depends" | grep -cE "^ ?$dependency( |$)")"
done
check "recommends Qt's translations" "qt6-translations-l10n" "$(dpkg-deb -f "$deb" Recommends)"
check "extended description" "1" "$(dpkg-deb -f "$deb" Description | sed 1d | grep -c 'x87 extended')"
packaged() { dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/doc/iridella/$1"; }
check "changelog's newest entry is this version" "iridella ($version)" \
    "$(packaged changelog.gz | zcat | head -1 | cut -d' ' -f1-2)"
check "copyright file in DEP-5 form" \
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
    "$(packaged copyright | head -1)"

# --- The programs as packaged: stripped, hardened, no search path -------------------------------
unpacked=$(mktemp -d)
dpkg-deb -x "$deb" "$unpacked"
for program in iridella iridella-render; do
    file=$unpacked/usr/bin/$program
    dynamic=$(readelf -dW "$file")
    check "$program: immediate binding" "1" "$(grep -cE '\(FLAGS_1\).*NOW' <<<"$dynamic")"
    check "$program: no search path" "0" "$(grep -cE 'RPATH|RUNPATH' <<<"$dynamic")"
    check "$program: read-only relocations" "1" "$(readelf -lW "$file" | grep -c GNU_RELRO)"
    check "$program: position independent" "DYN" "$(readelf -hW "$file" | awk '/Type:/ {print $2}')"
    symbols=$(readelf --dyn-syms -W "$file")
    check "$program: stack protector" "1" "$(grep -c ' __stack_chk_fail@' <<<"$symbols")"
    check "$program: fortified calls" "1" "$(grep -cm1 -E ' __[a-z]+_chk@' <<<"$symbols")"
    sections=$(readelf -SW "$file")
    check "$program: stripped" "0" "$(grep -cE ' \.(symtab|comment|debug_info) ' <<<"$sections")"
done
rm -rf "$unpacked"

# --- A fresh minimal Debian 12 from this machine's archive -------------------------------------
# debootstrap and the chroot mount file systems, which a container without CAP_SYS_ADMIN cannot
# do even as root; there the package is judged by the checks above alone, and the skip is said.
can_mount() {
    local probe
    probe=$(mktemp -d) || return 1
    if mount -t tmpfs iridella-probe "$probe" 2>/dev/null; then
        umount "$probe"
        rmdir "$probe"
        return 0
    fi
    rmdir "$probe"
    return 1
}
if ! can_mount; then
    say "SKIPPED the install into a fresh root: this machine cannot mount file systems" \
        "(root without CAP_SYS_ADMIN)"
    say "$(elapsed "$start") in all"
    [ "$failures" -eq 0 ] && say "the package's own checks passed"
    exit $((failures > 0))
fi
# Each "URI SUITE COMPONENTS" of this machine's Debian archive for the release, from both forms
# of apt's source lists.
machine_sources() {
    python3 - "$release" <<'EOF'
import glob, re, sys
release = sys.argv[1]
entries = []
for name in glob.glob("/etc/apt/sources.list") + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    for line in open(name):
        line = re.sub(r"\[[^]]*\]", "", line.split("#", 1)[0]).split()
        if len(line) >= 4 and line[0] == "deb":
            entries.append((line[1], line[2], line[3:]))
for name in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    for stanza in re.split(r"\n\s*\n", open(name).read()):
        fields = {}
        for line in stanza.splitlines():
            if ":" in line and not line.startswith(("#", " ")):
                key, value = line.split(":", 1)
                fields[key.strip().lower()] = value.split()
        if "deb" in fields.get("types", []) and fields.get("enabled", ["yes"]) != ["no"]:
            for uri in fields.get("uris", []):
                for suite in fields.get("suites", []):
                    entries.append((uri, suite, fields.get("components", [])))
for uri, suite, components in entries:
    if re.fullmatch(re.escape(release) + r"(-[a-z]+)?", suite):
        print(uri, suite, " ".join(components))
EOF
}
sources=$(machine_sources)
mirror=$(awk -v r="$release" '$2 == r {print $1; exit}' <<<"$sources")
[ -n "$mirror" ] || { say "no '$release' archive in this machine's apt sources"; exit 1; }
mkdir -p "$cache/archives"
if [ ! -s "$cache/minbase.tar" ] || [ "$(cat "$cache/mirror" 2>/dev/null)" != "$mirror" ]; then
    say "making a minimal $release root from $mirror (once; kept in $cache)"
    rm -rf "$cache/make" && mkdir -p "$cache/make"
    made=$(date +%s)
    debootstrap --variant=minbase "$release" "$cache/make" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
        { tail -n 20 "$cache/debootstrap.log"; say "debootstrap failed"; exit 1; }
    # debootstrap leaves the packages it installed in apt's cache; the root needs none of them.
    chroot "$cache/make" apt-get clean
    tar -C "$cache/make" -cf "$cache/minbase.tar" . && rm -rf --one-file-system "$cache/make"
    echo "$mirror" >"$cache/mirror"
    say "minimal root made in $(elapsed "$made")"
fi

chroot_dir=$(mktemp -d "$build/fresh-root.XXXXXX")
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    for mount in tmp/.X11-unix dev proc; do
        mountpoint -q "$chroot_dir/$mount" && umount -l "$chroot_dir/$mount"
    done
    rm -rf --one-file-system "$chroot_dir" "$chroot_dir.display" "$work"
}
trap cleanup EXIT
tar -C "$chroot_dir" -xf "$cache/minbase.tar"
mount -t proc proc "$chroot_dir/proc"
mount --bind /dev "$chroot_dir/dev"
awk '{printf "deb %s %s", $1, $2; for (i = 3; i <= NF; i++) printf " %s", $i; print ""}' \
    <<<"$sources" >"$chroot_dir/etc/apt/sources.list"
in_root() { chroot "$chroot_dir" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"; }

# The packages fetched by earlier runs, so that apt need not download them again.
cp "$cache/archives/"*.deb "$chroot_dir/var/cache/apt/archives/" 2>/dev/null || true
cp "$deb" "$chroot_dir/tmp/"
say "installing $(basename "$deb") into a fresh minimal $release root"
# Without recommends: the package's own dependencies must be enough.
if ! in_root sh -c "apt-get update -qq && apt-get install -y -qq --no-install-recommends \
        /tmp/$(basename "$deb")" >"$build/root-install.log" 2>&1; then
    tail -n 30 "$build/root-install.log"
    say "apt-get install failed"
    exit 1
fi
cp -n "$chroot_dir/var/cache/apt/archives/"*.deb "$cache/archives/" 2>/dev/null || true
say "installed, $(elapsed "$start") since the start"

out=$(in_root iridella --version); status=$?
check "installed iridella --version" "0 iridella $version" "$status $(head -1 <<<"$out")"
out=$(in_root iridella-render --version); status=$?
check "installed iridella-render --version" "0 iridella-render $version" "$status $(head -1 <<<"$out")"
args=(--bands all --angle 45 --radius 120 --size 400x300)
out=$(in_root iridella-render "${args[@]}" --png /tmp/rainbow.png); status=$?
check "installed iridella-render status" 0 "$status"
check "installed iridella-render values" "$("$reference_render" "${args[@]}")" "$out"
"$reference_render" "${args[@]}" --png "$build/reference-rainbow.png" >/dev/null
check "installed iridella-render PNG" "header 400 300 8 2 0" \
    "$(python3 "$root/tests/png_facts.py" "$chroot_dir/tmp/rainbow.png" 2>&1 | head -1)"
check "the same PNG as the development build" "" \
    "$(cmp "$chroot_dir/tmp/rainbow.png" "$build/reference-rainbow.png" 2>&1)"

# --- The window, on an X server outside the root --------------------------------------------
# The X server and the tools that watch it run outside, so that nothing they need is installed
# into the root to mask a dependency the package lacks; the root sees only the server's socket.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$chroot_dir.display" >/dev/null 2>&1 &
xvfb_pid=$!
display=
for _ in $(seq 200); do
    display=$(cat "$chroot_dir.display" 2>/dev/null)
    [ -n "$display" ] && break
    sleep 0.1
done
[ -n "$display" ] || { say "Xvfb did not start"; exit 1; }
export DISPLAY=:$display
mkdir -p "$chroot_dir/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$chroot_dir/tmp/.X11-unix"
in_root env DISPLAY=":$display" XDG_RUNTIME_DIR=/tmp iridella >"$build/root-window.log" 2>&1 &
window_pid=$!
window=
for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --name '^Iridella$' 2>/dev/null | head -1) || true
    if [ -n "$window" ] || ! kill -0 "$window_pid" 2>/dev/null; then
        break
    fi
    sleep 0.1
done
check "the installed window appears" "1" "$([ -n "$window" ] && echo 1 || echo 0)"
if [ -n "$window" ]; then
    check "the window's size" "796x536" \
        "$(xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')"
    python3 "$here/close_window.py" "$window"
fi
status=0
timeout 20 tail --pid="$window_pid" -f /dev/null || kill "$window_pid"
wait "$window_pid" || status=$?
check "the installed window closes with status 0" 0 "$status"
[ "$status" -eq 0 ] || cat "$build/root-window.log"

# --- The manual page, once man itself is there -----------------------------------------------
if in_root apt-get install -y -qq --no-install-recommends man-db >>"$build/root-install.log" 2>&1; then
    cp -n "$chroot_dir/var/cache/apt/archives/"*.deb "$cache/archives/" 2>/dev/null || true
    check "man iridella-render" "1" \
        "$(in_root man -P cat iridella-render 2>/dev/null | grep -cE '^ +iridella-render +- ')"
    check "man iridella" "1" "$(in_root man -P cat iridella 2>/dev/null | grep -cE '^ +iridella +- ')"
else
    check "man-db installs in the root" 0 1
fi

say "$(elapsed "$start") in all"
[ "$failures" -eq 0 ] && say "all checks passed"
exit $((failures > 0))

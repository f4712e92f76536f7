#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian packages as new users get them, for Debian 12 (bookworm) and Debian 13 (trixie).
# For this machine's release, scripts/package.sh builds the package here; for the other, in a
# fresh minimal root of that release, with its compiler and Qt, once a plain configure there
# with only the required build dependencies (scripts/setup-deps.sh) has said what it leaves
# out. Each package is built once and runs its release's tests once, the end-to-end tests under
# Xvfb, AT-SPI, Openbox and weston included, and lintian (no error or warning). Each package's
# control fields and programs are what Debian expects, and it installs with apt-get into another
# fresh minimal root of its release that has never built anything. There both programs answer
# --version, iridella-render draws the same PNG as the reference build, the window opens on an
# X server and closes with status 0, and man shows the manual pages. The roots are made and
# their packages fetched while this release's package builds.
#
#   package_test.sh REFERENCE_RENDER
#
# REFERENCE_RENDER is an iridella-render built from this tree, read only once this release's
# package is built (scripts/test.sh gives that package build's own). Needs root (chroot, mounts);
# under sudo, what it leaves in build-package/ belongs to the user who ran sudo. Each minimal
# root is made once with debootstrap and kept as a tarball, with the packages apt fetched into
# the roots, in a cache of this machine's that a fresh clone finds again; a later run starts from
# a fresh copy of it without downloading them. The cache holds only what debootstrap and apt
# made from the archive, never anything built from the tree.
#
# IRIDELLA_JOBS         parallel jobs for the builds (default: every processor)
# IRIDELLA_ROOTS_CACHE  the cache of minimal roots and fetched packages (default
#                       /var/cache/iridella/package-test)
# IRIDELLA_PACKAGE_SKIP_LABELS  the tests this release's package build leaves out, by CTest
#                       label (default "source"; the other release's always leaves out "source",
#                       which needs the git checkout)
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
here=$root/tests/package
reference_render=$1
build=${IRIDELLA_PACKAGE_BUILD_DIR:-$root/build-package}
releases=(bookworm trixie)
host_release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
jobs=${IRIDELLA_JOBS:-$(nproc)}
cache=${IRIDELLA_ROOTS_CACHE:-/var/cache/iridella/package-test}
start=$(date +%s)

say() { echo "package test: $*"; }
source "$root/tests/checks.sh" # check, finish, and $work removed on exit
elapsed() { echo "$(($(date +%s) - $1)) s"; }
[ "$(id -u)" -eq 0 ] || { say "needs root for chroot and mount"; exit 1; }
case " ${releases[*]} " in
*" $host_release "*) ;;
*) say "this machine runs '$host_release', not one of ${releases[*]}"; exit 1 ;;
esac

# Everything made for this run, undone however it ends: the X server, the roots' mounts and the
# roots themselves; under sudo, the folder handed back to the user.
xvfb_pid=
run_roots=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    local job dir mount
    for job in $(jobs -p); do kill "$job" 2>/dev/null; done
    wait
    for dir in "$run_roots"/*/; do
        [ -d "$dir" ] || continue
        for mount in tmp/.X11-unix dev/pts dev proc; do
            mountpoint -q "$dir/$mount" && umount -l "$dir/$mount"
        done
        rm -rf --one-file-system "$dir"
    done
    [ -n "$run_roots" ] && rmdir "$run_roots" 2>/dev/null
    rm -rf "$work"
    [ -n "${SUDO_UID:-}" ] && [ -d "$build" ] && chown -R "$SUDO_UID:${SUDO_GID:-$SUDO_UID}" "$build"
}
trap cleanup EXIT
mkdir -p "$build" "$cache"
run_roots=$(mktemp -d "$build/roots.XXXXXX")

# --- The package's own facts ---------------------------------------------------------------------
check_package() { # deb, release
    local deb=$1 release=$2 version depends program file dynamic symbols sections
    version=$(dpkg-deb -f "$deb" Version)
    check "$release: package file name" "iridella_${version}_amd64.deb" "$(basename "$deb")"
    check "$release: version names the release" "1" \
        "$(grep -c "~deb$(release_number "$release")u1$" <<<"$version")"
    check "$release: package name and section" "iridella science optional" \
        "$(dpkg-deb -f "$deb" Package) $(dpkg-deb -f "$deb" Section) $(dpkg-deb -f "$deb" Priority)"
    check "$release: no homepage" "" "$(dpkg-deb -f "$deb" Homepage)"
    check "$release: maintainer" "1" \
        "$(dpkg-deb -f "$deb" Maintainer | grep -cE '^[^<>]+ <[^<>@]+@[^<>@]+>$')"
    depends=$(dpkg-deb -f "$deb" Depends)
    # Debian 13 renamed some libraries for its 64-bit time (t64).
    for dependency in libc6 libpng16-16 libqt6core6 libqt6gui6 libqt6widgets6; do
        check "$release: depends on $dependency" "1" \
            "$(tr ',' '\n' <<<"$depends" | grep -cE "^ ?$dependency(t64)?( |$)")"
    done
    # The X11 plugin is in libqt6gui6; qt6-qpa-plugins holds only others.
    check "$release: no dependency on qt6-qpa-plugins" "0" \
        "$(tr ',' '\n' <<<"$depends" | grep -c 'qt6-qpa-plugins')"
    check "$release: recommends the Wayland plugin and Qt's translations" \
        "qt6-wayland, qt6-translations-l10n" "$(dpkg-deb -f "$deb" Recommends)"
    check "$release: extended description" "1" \
        "$(dpkg-deb -f "$deb" Description | sed 1d | grep -c 'x87 extended')"
    packaged() { dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/doc/iridella/$1"; }
    check "$release: changelog's newest entry is this version" "iridella ($version) $release;" \
        "$(packaged changelog.gz | zcat | head -1 | cut -d' ' -f1-3)"
    check "$release: copyright file in DEP-5 form" \
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
        "$(packaged copyright | head -1)"

    # The programs as packaged: stripped, hardened, no search path.
    local unpacked=$work/unpacked-$release
    mkdir -p "$unpacked"
    dpkg-deb -x "$deb" "$unpacked"
    for program in iridella iridella-render; do
        file=$unpacked/usr/bin/$program
        dynamic=$(readelf -dW "$file")
        check "$release $program: immediate binding" "1" "$(grep -cE '\(FLAGS_1\).*NOW' <<<"$dynamic")"
        check "$release $program: no search path" "0" "$(grep -cE 'RPATH|RUNPATH' <<<"$dynamic")"
        check "$release $program: read-only relocations" "1" "$(readelf -lW "$file" | grep -c GNU_RELRO)"
        check "$release $program: position independent" "DYN" \
            "$(readelf -hW "$file" | awk '/Type:/ {print $2}')"
        symbols=$(readelf --dyn-syms -W "$file")
        check "$release $program: stack protector" "1" "$(grep -c ' __stack_chk_fail@' <<<"$symbols")"
        check "$release $program: fortified calls" "1" "$(grep -cm1 -E ' __[a-z]+_chk@' <<<"$symbols")"
        sections=$(readelf -SW "$file")
        check "$release $program: stripped" "0" \
            "$(grep -cE ' \.(symtab|comment|debug_info) ' <<<"$sections")"
    done
}
release_number() { case "$1" in bookworm) echo 12 ;; trixie) echo 13 ;; esac; }

# --- Fresh minimal roots, from this machine's Debian archive ------------------------------------
# debootstrap and the chroot mount file systems, which a container without CAP_SYS_ADMIN cannot
# do even as root; there only this machine's release is built and judged by its own facts, and
# the skip is said.
can_mount() {
    local probe=$work/mount-probe
    mkdir -p "$probe"
    mount -t tmpfs iridella-probe "$probe" 2>/dev/null && umount "$probe"
}
# Each "URI SUITE COMPONENTS" of this machine's Debian archive for its own release, from both
# forms of apt's source lists.
machine_sources() {
    python3 - "$host_release" <<'EOF'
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
mirror=$(awk -v r="$host_release" '$2 == r {print $1; exit}' <<<"$sources")

# The tarball of a minimal root of the release, made once: in $minimal_tarball.
minimal_root() { # release
    local release=$1 kept=$cache/$1 made make
    mkdir -p "$kept/archives"
    if [ ! -s "$kept/minbase.tar" ] || [ "$(cat "$kept/mirror" 2>/dev/null)" != "$mirror" ]; then
        say "making a minimal $release root from $mirror (once; kept in $kept)" >&2
        make=$(mktemp -d "$kept/make.XXXXXX")
        made=$(date +%s)
        debootstrap --variant=minbase "$release" "$make" "$mirror" >"$make.log" 2>&1 ||
            { tail -n 20 "$make.log" >&2; rm -rf --one-file-system "$make"
              say "debootstrap $release failed" >&2; return 1; }
        # debootstrap leaves the packages it installed in apt's cache; the root needs none of them.
        chroot "$make" apt-get clean
        # Written aside and renamed, so that a run beside this one never reads half a tarball.
        tar -C "$make" -cf "$make.tar" . && rm -rf --one-file-system "$make" "$make.log" &&
            echo "$mirror" >"$kept/mirror" && mv "$make.tar" "$kept/minbase.tar"
        say "minimal $release root made in $(elapsed "$made")" >&2
    fi
    minimal_tarball=$kept/minbase.tar
}

# A fresh root of the release, its proc and dev mounted, apt pointed at the archive with the
# packages earlier runs fetched: in $fresh_dir.
fresh_root() { # release
    local release=$1 dir
    minimal_root "$release" || return 1
    dir=$(mktemp -d "$run_roots/$release.XXXXXX")
    fresh_dir=$dir
    tar -C "$dir" -xf "$minimal_tarball"
    # The root lives for one run: dpkg need not wait for each file to reach the disk.
    echo force-unsafe-io >"$dir/etc/dpkg/dpkg.cfg.d/iridella-unsafe-io"
    mount -t proc proc "$dir/proc"
    mount --bind /dev "$dir/dev"
    # This machine's suites, renamed for the release: bookworm-updates becomes trixie-updates.
    awk -v from="$host_release" -v to="$release" '{
        suite = $2; sub("^" from, to, suite); printf "deb %s %s", $1, suite
        for (i = 3; i <= NF; i++) printf " %s", $i; print "" }' <<<"$sources" >"$dir/etc/apt/sources.list"
    cp "$cache/$release/archives/"*.deb "$dir/var/cache/apt/archives/" 2>/dev/null || true
}
in_root() { # dir, command...
    local dir=$1
    shift
    chroot "$dir" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "$@"
}
keep_fetched() { # dir, release; each package copied aside and renamed, whole or not at all
    local deb kept=$cache/$2/archives
    for deb in "$1/var/cache/apt/archives/"*.deb; do
        [ -e "$deb" ] && [ ! -e "$kept/${deb##*/}" ] || continue
        cp "$deb" "$kept/.${deb##*/}.$$" && mv "$kept/.${deb##*/}.$$" "$kept/${deb##*/}"
    done
}

# --- Building --------------------------------------------------------------------------------------
build_here() { # release; the package in $built_deb
    local log=$build/package-$1.log
    say "building the $1 package here (scripts/package.sh, log in $log)" >&2
    if ! IRIDELLA_PACKAGE_BUILD_DIR=$build/$1 bash "$root/scripts/package.sh" >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        say "scripts/package.sh failed" >&2
        return 1
    fi
    report_lintian "$1" "$log"
    say "$1: $(grep -E 'tests passed' "$log" | tail -n 1)" >&2
    built_deb=$(ls "$build/$1"/iridella_*_amd64.deb)
}
report_lintian() { # release, log
    local tags
    tags=$(grep -E '^[EWIPXCO]: iridella' "$2")
    say "$1 built; lintian: ${tags:-no tags at all, pedantic and info included}" >&2
}

# The tree as a fresh clone has it, in a fresh root of the release, with the required build
# dependencies and then a plain configure, which must say what it leaves out for want of the
# others; then everything the package's build and its tests need. Run in the background while
# this release's package builds: the root's folder in $work/root-$release, the plain configure's
# status and output in $work/plain-$release.*.
prepare_build_root() { # release
    local release=$1 dir log=$build/package-$1.log
    fresh_root "$release" || return 1
    dir=$fresh_dir
    echo "$dir" >"$work/root-$release"
    mkdir -p "$dir/src"
    tar -C "$root" --exclude='./build*' --exclude=./.git --exclude='./out' -cf - . | tar -C "$dir/src" -xf -
    in_root "$dir" bash -c 'source /src/scripts/setup-deps.sh &&
        iridella_install_missing $(iridella_required_packages)' >"$log" 2>&1 ||
        { keep_fetched "$dir" "$release"; say "the required build dependencies did not install in the $release root" >&2; return 1; }
    in_root "$dir" cmake -S /src -B /src/build-plain >"$work/plain-$release.out" 2>&1
    echo $? >"$work/plain-$release.status"
    cat "$work/plain-$release.out" >>"$log"
    in_root "$dir" bash -c 'source /src/scripts/setup-deps.sh &&
        iridella_install_missing "${iridella_packages_build[@]}" "${iridella_packages_package[@]}" \
            "${iridella_packages_test[@]}" && iridella_ensure_italian_locale' >>"$log" 2>&1 ||
        { keep_fetched "$dir" "$release"; say "the build and test dependencies did not install in the $release root" >&2; return 1; }
    keep_fetched "$dir" "$release"
}

# The package built in the root prepared above, with every test that needs no git checkout.
build_in_root() { # release; the package in $built_deb
    local release=$1 dir log=$build/package-$1.log
    dir=$(cat "$work/root-$release" 2>/dev/null)
    [ -n "$dir" ] && [ -s "$work/plain-$release.status" ] || { tail -n 30 "$log" >&2; return 1; }
    check "$release plain configure" 0 "$(cat "$work/plain-$release.status")"
    check "$release plain configure: the parts left out" "1" "$(tr -s ' \n' ' ' <"$work/plain-$release.out" |
        grep -c 'Iridella leaves out: tests (no GoogleTest: Debian package libgtest-dev); benchmarks (no Google Benchmark: Debian package libbenchmark-dev); manual pages (no help2man: Debian package help2man); icons (no rsvg-convert: Debian package librsvg2-bin)')"
    say "building the $release package in a fresh $release root (log in $log)" >&2
    if ! in_root "$dir" env IRIDELLA_JOBS="$jobs" IRIDELLA_PACKAGE_SKIP_LABELS='source' \
            bash /src/scripts/package.sh >>"$log" 2>&1; then
        tail -n 60 "$log" >&2
        say "scripts/package.sh failed in the $release root" >&2
        return 1
    fi
    report_lintian "$release" "$log"
    say "$release: $(grep -E 'tests passed' "$log" | tail -n 1)" >&2
    mkdir -p "$build/$release"
    rm -f "$build/$release"/iridella_*.deb
    cp "$dir"/src/build-package/iridella_*_amd64.deb "$build/$release/"
    built_deb=$(ls "$build/$release"/iridella_*_amd64.deb)
}

# A fresh root of the release for installing the package, its package lists fetched: in
# $work/install-root-$release. Run in the background too.
prepare_install_root() { # release
    local release=$1
    fresh_root "$release" || return 1
    in_root "$fresh_dir" apt-get update -qq >"$build/root-install-$1.log" 2>&1
    echo "$fresh_dir" >"$work/install-root-$release"
}

# --- Installing and running ----------------------------------------------------------------------
start_x_server() {
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    local display=
    for _ in $(seq 200); do
        display=$(cat "$work/display" 2>/dev/null)
        [ -n "$display" ] && break
        sleep 0.1
    done
    [ -n "$display" ] || { say "Xvfb did not start"; return 1; }
    export DISPLAY=:$display
}

try_installed() { # release, deb
    local release=$1 deb=$2 dir version out status args window window_pid
    # The programs say the upstream version, without the package's release suffix.
    version=$(dpkg-deb -f "$deb" Version)
    version=${version%%~*}
    dir=$(cat "$work/install-root-$release" 2>/dev/null)
    [ -n "$dir" ] || { check "$release: a fresh root to install into" 0 1; return 1; }
    cp "$deb" "$dir/tmp/"
    say "installing $(basename "$deb") into a fresh minimal $release root"
    # Without recommends: the package's own dependencies must be enough.
    if ! in_root "$dir" apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")" \
            >>"$build/root-install-$release.log" 2>&1; then
        tail -n 30 "$build/root-install-$release.log"
        check "$release: apt-get installs the package" 0 1
        return 1
    fi
    keep_fetched "$dir" "$release"

    out=$(in_root "$dir" iridella --version); status=$?
    check "$release: installed iridella --version" "0 iridella $version" "$status $(head -1 <<<"$out")"
    out=$(in_root "$dir" iridella-render --version); status=$?
    check "$release: installed iridella-render --version" "0 iridella-render $version" \
        "$status $(head -1 <<<"$out")"
    args=(--bands all --angle 45 --radius 120 --size 400x300)
    out=$(in_root "$dir" iridella-render "${args[@]}" --png /tmp/rainbow.png); status=$?
    check "$release: installed iridella-render status" 0 "$status"
    check "$release: installed iridella-render values" "$("$reference_render" "${args[@]}")" "$out"
    "$reference_render" "${args[@]}" --png "$work/reference-rainbow.png" >/dev/null
    check "$release: installed iridella-render PNG" "header 400 300 8 2 0" \
        "$(python3 "$root/tests/png_facts.py" "$dir/tmp/rainbow.png" 2>&1 | head -1)"
    check "$release: the same PNG as the reference build" "" \
        "$(cmp "$dir/tmp/rainbow.png" "$work/reference-rainbow.png" 2>&1)"

    # The window, on the X server outside the root, so that nothing the server and the tools
    # that watch it need is installed into the root to mask a dependency the package lacks; the
    # root sees only the server's socket.
    mkdir -p "$dir/tmp/.X11-unix"
    mount --bind /tmp/.X11-unix "$dir/tmp/.X11-unix"
    in_root "$dir" env DISPLAY="$DISPLAY" XDG_RUNTIME_DIR=/tmp iridella >"$build/root-window-$release.log" 2>&1 &
    window_pid=$!
    window=
    for _ in $(seq 200); do
        window=$(xdotool search --onlyvisible --name '^Iridella$' 2>/dev/null | head -1) || true
        if [ -n "$window" ] || ! kill -0 "$window_pid" 2>/dev/null; then
            break
        fi
        sleep 0.1
    done
    check "$release: the installed window appears" "1" "$([ -n "$window" ] && echo 1 || echo 0)"
    if [ -n "$window" ]; then
        check "$release: the window's size" "796x536" \
            "$(xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')"
        check "$release: the curve window opens by its key and closes, then the window closes" "" \
            "$(python3 "$here/close_window.py" --curve-window "$window" 2>&1)"
    fi
    status=0
    timeout 20 tail --pid="$window_pid" -f /dev/null || kill "$window_pid"
    wait "$window_pid" || status=$?
    check "$release: the installed window closes with status 0" 0 "$status"
    [ "$status" -eq 0 ] || cat "$build/root-window-$release.log"

    # The manual pages, once man itself is there.
    if in_root "$dir" apt-get install -y -qq --no-install-recommends man-db \
            >>"$build/root-install-$release.log" 2>&1; then
        keep_fetched "$dir" "$release"
        check "$release: man iridella-render" "1" \
            "$(in_root "$dir" man -P cat iridella-render 2>/dev/null | grep -cE '^ +iridella-render +- ')"
        check "$release: man iridella" "1" \
            "$(in_root "$dir" man -P cat iridella 2>/dev/null | grep -cE '^ +iridella +- ')"
    else
        check "$release: man-db installs in the root" 0 1
    fi
    say "$release package installed and run, $(elapsed "$start") since the start"
}

# --- The run ---------------------------------------------------------------------------------------
declare -A debs
if ! can_mount; then
    build_here "$host_release" || exit 1
    check_package "$built_deb" "$host_release"
    say "$host_release package built and judged in $(elapsed "$start")"
    say "SKIPPED the other release and the installs into fresh roots: this machine cannot mount" \
        "file systems (root without CAP_SYS_ADMIN)"
    finish "package test, $(elapsed "$start") in all"
fi
[ -n "$mirror" ] || { say "no '$host_release' archive in this machine's apt sources"; exit 1; }
# The roots made and filled while this release's package builds, each release's on its own.
prepare_release() { # release
    if [ "$1" != "$host_release" ]; then prepare_build_root "$1" || return 1; fi
    prepare_install_root "$1"
}
declare -A preparing
for release in "${releases[@]}"; do
    prepare_release "$release" &
    preparing[$release]=$!
done
build_here "$host_release" || exit 1
debs[$host_release]=$built_deb
check_package "$built_deb" "$host_release"
say "$host_release package built and judged in $(elapsed "$start")"
for release in "${releases[@]}"; do
    [ "$release" = "$host_release" ] && continue
    wait "${preparing[$release]}" || { say "the $release roots could not be made"; exit 1; }
    build_in_root "$release" || exit 1
    debs[$release]=$built_deb
    check_package "$built_deb" "$release"
    say "$release package built in a fresh root and judged, $(elapsed "$start") since the start"
done
check "the two packages' names differ" "2" \
    "$(for release in "${releases[@]}"; do basename "${debs[$release]}"; done | sort -u | wc -l)"

start_x_server || exit 1
for release in "${releases[@]}"; do
    wait "${preparing[$release]}"
    try_installed "$release" "${debs[$release]}"
done
finish "package test, $(elapsed "$start") in all"

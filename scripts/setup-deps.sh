# SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages that building and testing Iridella need, when any is missing, with
# the names of the release it runs on (Debian 12 or 13). Sourced by run.sh, test.sh and
# package.sh, and inside the package test's fresh roots; run on its own (bash
# scripts/setup-deps.sh) it installs what the build and every test need. Uses apt-get as root,
# or through sudo.

# The release's code name: bookworm (12), trixie (13).
iridella_release=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")
case "$iridella_release" in
bookworm) iridella_clang_runtime=libclang-rt-14-dev ;;
*) iridella_clang_runtime=libclang-rt-dev ;;
esac

# Qt's Wayland plugin, so that the program runs as a Wayland client where the session is one;
# colord-data for the CIE tables that the build reads into the program.
iridella_packages_build=(g++ cmake make pkg-config libpng-dev libboost-math-dev qt6-base-dev libgl-dev librsvg2-bin
    help2man fonts-dejavu-core qt6-translations-l10n qt6-charts-dev qt6-svg-dev libqt6opengl6-dev
    qt6-wayland colord-data)
# The build dependencies the build can do without, leaving out what needs them and saying so:
# the manual pages and the icons. Every other build dependency is required, and a fresh root
# of the package test gets exactly those for its plain configure.
iridella_packages_optional=(help2man librsvg2-bin)
# What scripts/package.sh needs besides: dpkg-shlibdeps, dpkg-buildflags, file for CPack, lintian.
iridella_packages_package=(dpkg-dev file lintian)
iridella_packages_test=(googletest libgtest-dev libbenchmark-dev
    xvfb xauth xdotool x11-utils imagemagick locales python3
    desktop-file-utils appstream man-db binutils
    dbus at-spi2-core python3-pyatspi openbox weston)
# The source tree's own checks (CTest label "source"), which need a git checkout: git for reuse,
# which reads the tracked files from it (without it, it also scans build folders).
iridella_packages_source=(clang-format reuse git)
# What the whole test command (scripts/test.sh) needs besides: clang and its sanitizer runtime
# for the sanitizer build and the fuzzers, debootstrap for the package test's fresh roots.
iridella_packages_ci=(clang "$iridella_clang_runtime" debootstrap)

# The build dependencies less the optional ones, one a line.
iridella_required_packages() {
    local package
    for package in "${iridella_packages_build[@]}"; do
        [[ " ${iridella_packages_optional[*]} " == *" $package "* ]] || echo "$package"
    done
}

iridella_install_missing() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing Debian packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "need root or sudo to install ${missing[*]}" >&2; return 1; }
        sudo=(sudo)
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The conversion tests also run under an Italian locale, whose decimal separator is a comma.
iridella_ensure_italian_locale() {
    locale -a 2>/dev/null | grep -qi '^it_IT\.utf-\?8$' && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" localedef -i it_IT -f UTF-8 it_IT.UTF-8 ||
        echo "could not generate it_IT.UTF-8; the tests that need it will be skipped" >&2
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    iridella_install_missing "${iridella_packages_build[@]}" "${iridella_packages_package[@]}" \
        "${iridella_packages_test[@]}" "${iridella_packages_source[@]}" "${iridella_packages_ci[@]}"
    iridella_ensure_italian_locale
fi

# SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages that building and testing Iridella need, when any is missing.
# Sourced by run.sh and test.sh; uses apt-get as root, or through sudo.

iridella_packages_build=(g++ cmake make pkg-config libpng-dev qt6-base-dev libgl-dev librsvg2-bin
    qt6-charts-dev qt6-svg-dev libqt6opengl6-dev help2man fonts-dejavu-core qt6-translations-l10n)
# What scripts/package.sh needs besides: dpkg-shlibdeps, dpkg-buildflags, file for CPack, lintian.
iridella_packages_package=(dpkg-dev file lintian)
iridella_packages_test=(googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
    xvfb xauth xdotool x11-utils imagemagick locales python3
    desktop-file-utils appstream man-db binutils reuse debootstrap
    dbus at-spi2-core python3-pyatspi openbox)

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

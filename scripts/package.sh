#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package iridella_<version>_<arch>.deb with Debian's build flags and full
# hardening, runs the tests on that very build (unless DEB_BUILD_OPTIONS has nocheck), checks the
# package with lintian (any error or warning fails) and prints the package's path.
#
# IRIDELLA_PACKAGE_BUILD_DIR    the build folder (default build-package)
# IRIDELLA_PACKAGE_SKIP_LABELS  the tests left out, by CTest label (default "source": the
#                               source tree's own rules, which do not depend on the build;
#                               empty: none left out)
# IRIDELLA_PACKAGE_BENCHMARKS   ON to build the benchmarks too, which the package leaves out
#                               (default OFF)
# IRIDELLA_JOBS                 parallel jobs (default: every processor)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source "$root/scripts/setup-deps.sh"
iridella_install_missing "${iridella_packages_build[@]}" "${iridella_packages_package[@]}"
check=1
[[ " ${DEB_BUILD_OPTIONS:-} " == *" nocheck "* ]] && check=0
if [ "$check" -eq 1 ]; then
    iridella_install_missing "${iridella_packages_test[@]}"
    [[ "${IRIDELLA_PACKAGE_SKIP_LABELS-source}" == *source* ]] ||
        iridella_install_missing "${iridella_packages_source[@]}"
    iridella_ensure_italian_locale
fi
build=${IRIDELLA_PACKAGE_BUILD_DIR:-$root/build-package}
jobs=${IRIDELLA_JOBS:-$(nproc)}

# Debian's flags with every hardening feature it has: _FORTIFY_SOURCE, the strong stack
# protector, format-string checks, full RELRO with immediate binding, and PIE. The project's own
# -ffp-contract=off -fno-fast-math come after them on every compile line, and the tests below
# show that the number model holds with them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
case " $cxxflags " in
*" -Ofast "* | *" -ffast-math "* | *" -ffp-contract=fast "*)
    echo "package: the build flags ($cxxflags) would break the number model" >&2
    exit 1
    ;;
esac

# The build type None adds no flags of its own to Debian's.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DIRIDELLA_BUILD_WINDOW=ON -DIRIDELLA_BUILD_TESTS=$([ "$check" -eq 1 ] && echo ON || echo OFF) \
    -DIRIDELLA_BUILD_BENCHMARKS="${IRIDELLA_PACKAGE_BENCHMARKS:-OFF}" >/dev/null
cmake --build "$build" -j"$jobs"
if [ "$check" -eq 1 ]; then
    skip=${IRIDELLA_PACKAGE_SKIP_LABELS-source}
    ctest --test-dir "$build" --output-on-failure -j"$jobs" ${skip:+-LE "$skip"}
fi
rm -f "$build"/iridella_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/iridella_*.deb)

lintian --fail-on error,warning --display-info --pedantic --tag-display-limit 0 "$deb"
echo "$deb"

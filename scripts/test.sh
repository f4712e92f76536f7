#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds Iridella and runs every test: the unit and window tests, the end-to-end test under a
# virtual X server, and the sanitizer build, the fuzzers, the sweep and the Debian package test
# (skip those four with --quick).
set -euo pipefail
usage() { echo "usage: bash scripts/test.sh [--quick]"; }
quick=0
for argument in "$@"; do
    case "$argument" in
    --quick) quick=1 ;;
    -h | --help) usage; exit 0 ;;
    *) echo "test.sh: unknown argument '$argument'" >&2; usage >&2; exit 2 ;;
    esac
done

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup-deps.sh"
iridella_install_missing "${iridella_packages_build[@]}" "${iridella_packages_test[@]}"
iridella_ensure_italian_locale

jobs=${IRIDELLA_JOBS:-$(nproc)}
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DIRIDELLA_BUILD_WINDOW=ON \
    -DIRIDELLA_BUILD_TESTS=ON -DIRIDELLA_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$root/build" -j"$jobs"

if [ "$quick" -eq 0 ]; then
    bash "$root/.ci/hardening"
    # The .deb built, judged by lintian and installed into a fresh minimal Debian 12 (as root, for
    # its chroot).
    sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" bash "$root/tests/package/package_test.sh" "$root/build/tools/iridella-render"
fi

# Last, so that CTest's summary closes the output.
ctest --test-dir "$root/build" --output-on-failure -j"$jobs"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds Iridella and runs every test, building each configuration once: the development build
# (build/), then side by side the hardening (.ci/hardening: the sanitizer build with its tests,
# random input and fuzzers, and the sweeps) and the Debian package test, whose build of this
# machine's release runs the unit, window and end-to-end tests of this machine, once. With
# --quick, only the development build and its tests.
#
# IRIDELLA_JOBS  parallel jobs (default: every processor)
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
[ "$quick" -eq 1 ] || iridella_install_missing "${iridella_packages_package[@]}" "${iridella_packages_ci[@]}"
iridella_ensure_italian_locale

jobs=${IRIDELLA_JOBS:-$(nproc)}
export IRIDELLA_JOBS=$jobs
start=$(date +%s)
elapsed() { echo "$(($(date +%s) - $1)) s"; }
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DIRIDELLA_BUILD_WINDOW=ON \
    -DIRIDELLA_BUILD_TESTS=ON -DIRIDELLA_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$root/build" -j"$jobs"
echo "=== test: the development build in $(elapsed "$start")"

if [ "$quick" -eq 1 ]; then
    ctest --test-dir "$root/build" --output-on-failure -j"$jobs"
    exit
fi

# Both at once: each leaves processors idle for long stretches (the single random input run, the
# fuzzers' fixed time, debootstrap, apt, lintian) that the other fills.
IRIDELLA_SWEEP_BUILD=$root/build bash "$root/.ci/hardening" &
hardening=$!
# The .deb of each release built, judged by lintian and installed into fresh minimal roots (as
# root, for its chroots); this machine's runs every test of the tree, the source's own rules too.
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
package_status=0
"${sudo[@]}" env IRIDELLA_JOBS="$jobs" IRIDELLA_PACKAGE_SKIP_LABELS= \
    bash "$root/tests/package/package_test.sh" "$root/build/tools/iridella-render" || package_status=$?
hardening_status=0
wait "$hardening" || hardening_status=$?

# Last, so that the summary closes the output.
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
echo "=== test summary ($(elapsed "$start"))"
echo "  this machine's tests ($release package build): $(grep -hE 'tests passed' \
    "$root/build-package/package-$release.log" 2>/dev/null | tail -n 1)"
echo "  hardening: $([ "$hardening_status" -eq 0 ] && echo "all clean" || echo FAILED)"
echo "  package test: $([ "$package_status" -eq 0 ] && echo "all checks passed" || echo FAILED)"
[ "$hardening_status" -eq 0 ] && [ "$package_status" -eq 0 ]

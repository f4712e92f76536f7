#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds Iridella and runs every test, building each configuration once: side by side the
# hardening (.ci/hardening: the sanitizer build with its tests, random input and fuzzers) and the
# Debian package test, whose build of this machine's release (with Debian's flags, the
# benchmarks too) runs every test of this machine once; then the sweeps, from that build. With
# --quick, the development build (build/) and its tests.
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
iridella_install_missing "${iridella_packages_build[@]}" "${iridella_packages_test[@]}" \
    "${iridella_packages_source[@]}"
[ "$quick" -eq 1 ] || iridella_install_missing "${iridella_packages_package[@]}" "${iridella_packages_ci[@]}"
iridella_ensure_italian_locale

jobs=${IRIDELLA_JOBS:-$(nproc)}
export IRIDELLA_JOBS=$jobs
start=$(date +%s)
elapsed() { echo "$(($(date +%s) - $1)) s"; }

if [ "$quick" -eq 1 ]; then
    cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DIRIDELLA_BUILD_WINDOW=ON \
        -DIRIDELLA_BUILD_TESTS=ON -DIRIDELLA_BUILD_BENCHMARKS=ON >/dev/null
    cmake --build "$root/build" -j"$jobs"
    ctest --test-dir "$root/build" --output-on-failure -j"$jobs"
    exit
fi

# Both at once: each leaves processors idle for long stretches (the single random input run, the
# fuzzers' fixed time, debootstrap, apt, lintian) that the other fills.
bash "$root/.ci/hardening" --no-sweep &
hardening=$!
# The .deb of each release built, judged by lintian and installed into fresh minimal roots (as
# root, for its chroots); this machine's build runs every test of the tree, the source's own
# rules too, and is the reference that the installed iridella-render must match.
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
host_build=$root/build-package/$release
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
package_status=0
# It yields to the hardening's random input run, the longest single process of all.
nice -n 5 "${sudo[@]}" env IRIDELLA_JOBS="$jobs" IRIDELLA_PACKAGE_SKIP_LABELS= \
    IRIDELLA_PACKAGE_BENCHMARKS=ON bash "$root/tests/package/package_test.sh" \
    "$host_build/tools/iridella-render" || package_status=$?
hardening_status=0
wait "$hardening" || hardening_status=$?
# The sweeps on the processors alone, which they time.
sweep_status=0
IRIDELLA_SWEEP_BUILD=$host_build bash "$root/.ci/hardening" --sweep-only || sweep_status=$?

# Last, so that the summary closes the output.
echo "=== test summary ($(elapsed "$start"))"
echo "  this machine's tests ($release package build): $(grep -hE 'tests passed' \
    "$root/build-package/package-$release.log" 2>/dev/null | tail -n 1)"
verdict() { [ "$1" -eq 0 ] && echo "$2" || echo FAILED; }
echo "  hardening: $(verdict "$hardening_status" "all clean")"
echo "  package test: $(verdict "$package_status" "all checks passed")"
echo "  sweeps: $(verdict "$sweep_status" "all clean")"
[ "$hardening_status" -eq 0 ] && [ "$package_status" -eq 0 ] && [ "$sweep_status" -eq 0 ]

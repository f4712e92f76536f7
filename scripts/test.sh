#!/usr/bin/env bash
# Builds Iridella and runs every test: the unit and window tests, the end-to-end test under a
# virtual X server, and the sanitizer build, the fuzzers and the sweep (skip those three with
# --quick).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup-deps.sh"
iridella_install_missing "${iridella_packages_build[@]}" "${iridella_packages_test[@]}"
iridella_ensure_italian_locale

quick=0
[ "${1:-}" = "--quick" ] && quick=1

jobs=$(nproc)
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DIRIDELLA_BUILD_WINDOW=ON \
    -DIRIDELLA_BUILD_TESTS=ON -DIRIDELLA_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$root/build" -j"$jobs"

if [ "$quick" -eq 0 ]; then
    bash "$root/.ci/hardening"
fi

# Last, so that CTest's summary closes the output.
ctest --test-dir "$root/build" --output-on-failure -j"$jobs"

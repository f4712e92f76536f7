#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds Iridella and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup-deps.sh"
iridella_install_missing "${iridella_packages_build[@]}"
cmake -S "$root" -B "$root/build-run" -DCMAKE_BUILD_TYPE=Release -DIRIDELLA_BUILD_WINDOW=ON \
    -DIRIDELLA_BUILD_TESTS=OFF -DIRIDELLA_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$root/build-run" -j"$(nproc)"
exec "$root/build-run/window/iridella"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
# SPDX-License-Identifier: GPL-3.0-or-later

# Every C++ file of the source tree is laid out as .clang-format says: clang-format would change
# nothing. Each major version of clang-format lays some constructs out differently, so the layout
# is that of clang-format 14, the one Debian 12 has.
#   format_test.sh SOURCE_DIR
# Exits 77 (skipped) without clang-format 14 or git; scripts/test.sh installs them on Debian 12.
set -u
source_dir=$1
format=
for candidate in clang-format-14 clang-format; do
    if command -v "$candidate" >/dev/null &&
        "$candidate" --version | grep -qE 'version 14\.'; then
        format=$candidate
        break
    fi
done
if [ -z "$format" ]; then
    echo "skipped: clang-format 14 is missing (Debian 12 package clang-format)"
    exit 77
fi
if ! command -v git >/dev/null || ! git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
    echo "skipped: the source tree is not a git checkout, or git is missing"
    exit 77
fi
cd "$source_dir" || exit 1
mapfile -t files < <(git ls-files '*.cpp' '*.h')
[ ${#files[@]} -gt 0 ] || { echo "FAIL: no C++ files tracked"; exit 1; }
unformatted=()
for file in "${files[@]}"; do
    [ -f "$file" ] || continue # deleted in the work tree, not yet in the index
    "$format" --style=file --dry-run -Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if [ ${#unformatted[@]} -gt 0 ]; then
    echo "FAIL: ${#unformatted[@]} files are not laid out as .clang-format says:"
    printf '  %s\n' "${unformatted[@]}"
    echo "(clang-format-14 -i FILE lays one out)"
    exit 1
fi
echo "format: all ${#files[@]} files laid out as .clang-format says"

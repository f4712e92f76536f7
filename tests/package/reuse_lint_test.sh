#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
# SPDX-License-Identifier: GPL-3.0-or-later

# Every file of the source tree says under which licence and whose copyright it is, in the file
# or in REUSE.toml, and every licence named has its text in LICENSES/.
#   reuse_lint_test.sh SOURCE_DIR
# reuse before 3.0 (Debian 12 has 1.1) reads .reuse/dep5, not REUSE.toml: for it the tracked
# files are linted in a copy, with REUSE.toml's annotations written as the dep5 it reads.
# Exits 77 (skipped) when reuse or git is missing; scripts/test.sh installs them.
set -u
source_dir=$1
for tool in reuse git python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is missing (Debian packages reuse, git, python3)"
        exit 77
    fi
done
major=$(reuse --version | grep -oE '[0-9]+' | head -1)
if [ "$major" -ge 3 ]; then
    exec reuse --root "$source_dir" lint
fi
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
git -C "$source_dir" ls-files -z | (cd "$source_dir" && xargs -0 cp --parents -t "$copy") ||
    { echo "FAIL: could not copy the tracked files"; exit 1; }
mkdir -p "$copy/.reuse"
python3 - "$source_dir/REUSE.toml" >"$copy/.reuse/dep5" <<'PYTHON' || exit 1
import sys, tomllib
with open(sys.argv[1], "rb") as f:
    annotations = tomllib.load(f)["annotations"]
print("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/")
for note in annotations:
    paths = note["path"] if isinstance(note["path"], list) else [note["path"]]
    # dep5's * matches across folders, as REUSE.toml's ** does.
    print("\nFiles: " + " ".join(p.replace("**", "*") for p in paths))
    print("Copyright: " + note["SPDX-FileCopyrightText"])
    print("License: " + note["SPDX-License-Identifier"])
PYTHON
reuse --root "$copy" lint

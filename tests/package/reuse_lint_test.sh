#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
# SPDX-License-Identifier: GPL-3.0-or-later

# Every file of the source tree says under which licence and whose copyright it is, in the file
# or in .reuse/dep5, and every licence named has its text in LICENSES/.
#   reuse_lint_test.sh SOURCE_DIR
# Exits 77 (skipped) when reuse is missing; scripts/test.sh installs it.
set -u
if ! command -v reuse >/dev/null; then
    echo "skipped: reuse is missing (Debian package reuse)"
    exit 77
fi
reuse --root "$1" lint

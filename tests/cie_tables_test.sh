#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
# SPDX-License-Identifier: GPL-3.0-or-later

# The reading of colord-data's CIE tables on small files of its own: a table in colord's form is
# written out number for number at its wavelengths, and each kind of fault in a file stops the
# build with the file and the fault named. Usage: cie_tables_test.sh READER_SCRIPT
source "$(dirname "$0")/checks.sh"
script=$1

# A CGATS table from `first` to `last` nm in 5 nm steps, `sets` rows of values; each value is
# <set><wavelength>, as 1380 for the first set at 380 nm.
table() { # file, first, last, sets
    local nm set
    {
        echo "SPECT"
        echo "BEGIN_DATA_FORMAT"
        for ((nm = $2; nm <= $3; nm += 5)); do printf ' SPEC_%d' "$nm"; done
        echo
        echo "END_DATA_FORMAT"
        echo "BEGIN_DATA"
        for ((set = 1; set <= $4; set++)); do
            for ((nm = $2; nm <= $3; nm += 5)); do printf '\t%d%d' "$set" "$nm"; done
            echo
        done
        echo "END_DATA"
    } >"$1"
}

read_tables() { # observer file, illuminant file; the reader's output, and its status in $status
    status=0
    output=$(cmake -DOBSERVER="$1" -DILLUMINANT="$2" -DOUTPUT="$work/tables.cpp" -P "$script" 2>&1) ||
        status=1
}

table "$work/observer.cmf" 360 830 3
table "$work/illuminant.sp" 300 830 1
read_tables "$work/observer.cmf" "$work/illuminant.sp"
check "tables read" 0 "$status"
check "the observer's first row" "    {1380, 2380, 3380}, // 380 nm" \
    "$(grep -m1 '// 380 nm' "$work/tables.cpp")"
check "the illuminant's last row" "    1780, // 780 nm" "$(grep '1780, //' "$work/tables.cpp")"
check "81 rows each" 162 "$(grep -c ' nm$' "$work/tables.cpp")"

expect_refused() { # name, the fault the message names
    case "$output" in
    *"$2"*) check "$1: refused" 1 "$status" ;;
    *) check "$1: names the fault" "$2" "$output" ;;
    esac
}
read_tables "$work/none.cmf" "$work/illuminant.sp"
expect_refused "a missing file" "$work/none.cmf is missing (Debian package colord-data)"
table "$work/short.cmf" 380 775 3
read_tables "$work/short.cmf" "$work/illuminant.sp"
expect_refused "a wavelength missing" "no value at 780 nm"
table "$work/two.cmf" 380 780 2
read_tables "$work/two.cmf" "$work/illuminant.sp"
expect_refused "a set missing" "162 values for 3 sets of 81"
sed 's/\t1400\t/\t1.4O\t/' "$work/illuminant.sp" >"$work/letter.sp"
read_tables "$work/observer.cmf" "$work/letter.sp"
expect_refused "a value that is no number" "'1.4O' is not a number"

finish "CIE tables"

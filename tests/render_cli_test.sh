#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
# SPDX-License-Identifier: GPL-3.0-or-later

# The headless renderer as a user runs it: its output lines, exit statuses and PNG file.
#   render_cli_test.sh RENDER VERSION
set -u
render=$1
version=$2
facts="python3 $(dirname "$0")/png_facts.py"
source "$(dirname "$0")/checks.sh"

out=$("$render" --bands Rosso,Viola 2>"$work/err"); status=$?
check "two bands" $'Rosso 0.370203359774673\nViola 0.352674773521206' "$out"
check "two bands status" 0 "$status"

out=$("$render" --bands Rosso --separator , --angle ' 6e1 ')
check "comma separator" "Rosso 0,370203359774673" "$out"
"$render" --bands Rosso --separator , --angle 60.5 >/dev/null 2>"$work/err"
check "point where the separator is a comma" "'60.5' is not a valid floating point value" "$(cat "$work/err")"

# The message of a long text holds every character of it; only the window shortens what it shows.
long="$(printf '7%.0s' $(seq 1 300))x"
"$render" --bands Rosso --angle "$long" >/dev/null 2>"$work/err"
check "a long text, whole in the message" "'$long' is not a valid floating point value" \
    "$(cat "$work/err")"

out=$("$render" --bands Rosso --points)
check "points of Rosso" 1832 "$(grep -c '^Rosso [1-7] ' <<<"$out")"
check "first point" "Rosso 1 -74 128" "$(head -1 <<<"$out")"
check "value line last" "Rosso 0.370203359774673" "$(tail -1 <<<"$out")"

out=$("$render" --bands Rosso,Blu --angle 0 --png "$work/zero.png" 2>"$work/err"); status=$?
check "alpha 0 status" 1 "$status"
check "alpha 0 message" "Floating point division by zero" "$(cat "$work/err")"
check "alpha 0 output" "" "$out"
# The PNG signature, then the IHDR chunk's width and height: 560 x 536.
check "picture at the failure" "89 50 4e 47 0d 0a 1a 0a 00 00 02 30 00 00 02 18" \
    "$(od -An -tx1 -j0 -N8 "$work/zero.png" 2>/dev/null | xargs) $(od -An -tx1 -j16 -N8 "$work/zero.png" 2>/dev/null | xargs)"

"$render" --radius ' 150 ' --png "$work/none.png" 2>"$work/err"; status=$?
check "bad radius status" 1 "$status"
check "bad radius message" "' 150 ' is not a valid integer value" "$(cat "$work/err")"
check "no picture for a bad radius" "absent" "$([ -e "$work/none.png" ] && echo present || echo absent)"

for bad in "--size 560" "--bands Rosa" "--separator ab" "--frobnicate" "--angle"; do
    # shellcheck disable=SC2086
    "$render" $bad >/dev/null 2>&1; status=$?
    check "usage error for $bad" 2 "$status"
done

# --- Command-line conventions ----------------------------------------------------------------
out=$("$render" --version); status=$?
check "version status" 0 "$status"
check "version line" "iridella-render $version" "$(head -1 <<<"$out")"
check "version licence" "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>." \
    "$(sed -n 3p <<<"$out")"
help=$("$render" --help); status=$?
check "help status" 0 "$status"
check "help first line" "Usage: iridella-render [OPTION]..." "$(head -1 <<<"$help")"
out=$("$render" -h); status=$?
check "-h is --help" "0 $help" "$status $out"

out=$("$render" --bands=Rosso,Viola --size=560x536 --radius=150 --separator=. --angle=60)
check "values after '='" $'Rosso 0.370203359774673\nViola 0.352674773521206' "$out"
out=$("$render" --bands Rosso --separator=, --angle=6e1)
check "comma after '='" "Rosso 0,370203359774673" "$out"
"$render" --bands Rosso --angle=6=0 >/dev/null 2>"$work/err"; status=$?
check "only the first '=' splits" "1 '6=0' is not a valid floating point value" "$status $(cat "$work/err")"
"$render" --bands Rosso --angle= >/dev/null 2>"$work/err"; status=$?
check "empty value after '='" "1 '' is not a valid floating point value" "$status $(cat "$work/err")"
for bad in "--points=yes" "--help=1" "--version=" "--frobnicate=1" "-h=1" "--points --png -"; do
    # shellcheck disable=SC2086
    "$render" $bad >"$work/out" 2>"$work/err"; status=$?
    check "usage error for $bad" "2 0" "$status $(wc -c <"$work/out")"
    check "usage error for $bad says why" "iridella-render: " "$(head -c 17 "$work/err")"
done

# A usage error is two lines on standard error, the reason and the way to the help, and status 2,
# wherever the unusable argument stands.
hint="Try 'iridella-render --help' for more information."
while IFS='|' read -r args message; do
    # shellcheck disable=SC2086
    "$render" $args >"$work/out" 2>"$work/err"; status=$?
    check "usage error: $args" "2 0 iridella-render: $message
$hint" "$status $(wc -c <"$work/out") $(cat "$work/err")"
done <<'ROWS'
--bands Rosso --bogus|unknown option '--bogus'
--ver|unknown option '--ver'
--helpme|unknown option '--helpme'
--bogus --help|unknown option '--bogus'
stray --bands Rosso|unexpected argument 'stray'
--angle|--angle wants a value
--sweep 0:90:1e-9 --bands Rosso|--sweep 0:90:1e-9 makes 90000000001 rows, more than the 10^9 a table may have; take a larger STEP
ROWS
out=$("$render" --bands Arancione,viola 2>&1); status=$?
check "bands by caption, in any case" $'0 Arancio 0.368916520066321\nViola 0.352674773521206' \
    "$status $out"

# A long table tells how far it has come on standard error where that is a terminal and the rows
# go elsewhere; a short one, or one whose standard error is no terminal, says nothing there.
if command -v script >/dev/null; then
    script -qec "$render --sweep 0:90:0.0001 --bands all >/dev/null" /dev/null </dev/null >"$work/tty" 2>&1
    check "progress line of a long sweep" "iridella-render: row 900001 of 900001 (100%)" \
        "$(tr '\r' '\n' <"$work/tty" | grep -v '^$' | tail -1)"
    script -qec "$render --sweep 0:90:1 --bands all >/dev/null" /dev/null </dev/null >"$work/tty" 2>&1
    check "no progress line for a short sweep" "" "$(tr -d '\r\n' <"$work/tty")"
fi
"$render" --sweep 0:90:0.0001 --bands all >/dev/null 2>"$work/err"
check "no progress line off a terminal" "" "$(cat "$work/err")"

# --- The PNG, read without libpng --------------------------------------------------------------
"$render" --bands Rosso,Viola --png - >"$work/stdout.png" 2>"$work/err"; status=$?
check "PNG on standard output status" 0 "$status"
check "PNG on standard output, nothing else" "" "$(cat "$work/err")"
check "PNG facts" "header 560 536 8 2 0
pHYs 3780 3780 1
tEXt Software=iridella-render $version
tEXt Angle=60
tEXt Radius=150
tEXt Bands=Rosso,Viola
tEXt Size=560x536
tEXt Decimal separator=.
tEXt Exit angle Rosso=0.370203359774673
tEXt Exit angle Viola=0.352674773521206" "$($facts "$work/stdout.png" 2>&1)"
# Rosso's first point, (-74, 128) in drop coordinates, is pixel (206, 140) of a 560 x 536
# picture; (10, 268) is on the horizontal axis, clear of Rosso's path, and the corners are clear
# of everything. Red and black tell the channels' order; white that the picture is opaque.
"$render" --bands Rosso --png - >"$work/rosso.png"
check "PNG pixels" "pixel 206,140 255 0 0
pixel 10,268 0 0 0
pixel 0,0 255 255 255
pixel 559,535 255 255 255" "$($facts "$work/rosso.png" 206,140 10,268 0,0 559,535 2>&1 | grep '^pixel')"
"$render" --bands Rosso,Viola --png "$work/file.png" >/dev/null
check "the same PNG in a file" "" "$(cmp "$work/file.png" "$work/stdout.png" 2>&1)"

"$render" --bands Rosso,Blu --separator , --angle ' 0 ' --size 7x5 --png - >"$work/fail.png" \
    2>"$work/err"; status=$?
check "PNG at a failure on standard output" "1 Floating point division by zero" \
    "$status $(cat "$work/err")"
check "PNG at a failure records no value" "header 7 5 8 2 0
pHYs 3780 3780 1
tEXt Software=iridella-render $version
tEXt Angle= 0 
tEXt Radius=150
tEXt Bands=Rosso,Blu
tEXt Size=7x5
tEXt Decimal separator=,
tEXt Failure=Floating point division by zero" "$($facts "$work/fail.png" 2>&1)"

for angle in 'sessanta°=sessanta°' $'6\xff0=6\xef\xbf\xbd0' $'6\t0=6\t0'; do
    "$render" --bands Verde --angle "${angle%%=*}" --png "$work/utf8.png" 2>/dev/null
    check "angle text ${angle#*=} as UTF-8 in iTXt" "iTXt Angle=${angle#*=}" \
        "$($facts "$work/utf8.png" 2>&1 | grep -E '^(iTXt|tEXt) Angle')"
done

# --- The sweep's table and the rainbow rays --------------------------------------------------
"$render" --sweep 0:1:0.1 --bands Rosso,Viola >"$work/sweep.csv" 2>"$work/err"; status=$?
check "sweep status" "0 " "$status $(cat "$work/err")"
check "sweep header" $'angle,Rosso,Viola\r' "$(head -1 "$work/sweep.csv")"
check "sweep angles" "0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1" \
    "$(tail -n +2 "$work/sweep.csv" | cut -d, -f1 | xargs)"
check "sweep rows end in CR LF" 12 "$(grep -c $'\r$' "$work/sweep.csv")"
# Each cell as the single pass of its band at its angle gives it: its value, or its failure.
while IFS=, read -r angle rosso viola; do
    [ "$angle" = angle ] && continue
    for cell in "Rosso $rosso" "Viola $viola"; do
        single=$("$render" --bands "${cell%% *}" --angle "$angle" 2>&1 | sed "s/^${cell%% *} //")
        check "sweep cell ${cell%% *} at $angle" "$single" "$(tr -d '"\r' <<<"${cell#* }")"
    done
done <"$work/sweep.csv"
check "a failure's cell is quoted" '0,"Floating point division by zero","Floating point division by zero"' \
    "$(sed -n 2p "$work/sweep.csv" | tr -d '\r')"
out=$("$render" --sweep 0,5:1:0,5 --separator , --bands Blu --degrees | tr -d '\r')
check "sweep under a comma, in degrees" \
    "$(printf 'angle,Blu\n"0,5","%s"\n1,"%s"' \
        "$("$render" --bands Blu --separator , --angle 0,5 | awk '{sub(",", ".", $2); printf "%.10f", $2 * 45 / atan2(1, 1)}' | tr . ,)" \
        "$("$render" --bands Blu --separator , --angle 1 | awk '{sub(",", ".", $2); printf "%.10f", $2 * 45 / atan2(1, 1)}' | tr . ,)")" \
    "$(sed -E 's/("[0-9]+,[0-9]{10})[0-9]*"/\1"/g' <<<"$out")"
"$render" --sweep 0:1:1 --radius x --bands Rosso >"$work/out" 2>"$work/err"; status=$?
check "sweep with a radius that does not read" "1 0 'x' is not a valid integer value" \
    "$status $(wc -c <"$work/out") $(cat "$work/err")"

out=$("$render" --rainbow --bands all); status=$?
check "rainbow status" 0 "$status"
check "rainbow lines" 7 "$(wc -l <<<"$out")"
# The closed form of geometric optics, cos² α* = (n² − 1) / 3: α* and the bow angle to 1e-6
# degrees, for every band.
check "rainbow rays against the closed form" "" "$(awk '
    BEGIN { n["Rosso"] = 1.331; n["Arancio"] = 1.332; n["Giallo"] = 1.3336; n["Verde"] = 1.3357
            n["Blu"] = 1.338; n["Indaco"] = 1.3412; n["Viola"] = 1.3448; pi = 4 * atan2(1, 1) }
    { r = n[$1] / 1.000292; c = sqrt((r * r - 1) / 3); a = atan2(sqrt(1 - c * c), c)
      s = sin(a) / r; b = atan2(s, sqrt(1 - s * s)); bow = 2 * (2 * b - a) * 180 / pi
      d1 = $2 - a * 180 / pi; d2 = $4 - bow
      d3 = $4 - $3 * 360 / pi
      if (NF != 4 || d1 * d1 > 1e-12 || d2 * d2 > 1e-12 || d3 * d3 > 1e-24) print "off:", $0 }' <<<"$out")"
check "rainbow line" "Rosso 59.549345489 0.370243015048904 42.4267243130017" "$(head -1 <<<"$out")"
out=$("$render" --rainbow --bands Viola --separator , --radius 1000)
check "rainbow under a comma" "as expected" \
    "$(grep -qxE 'Viola 58,74883[0-9]+ 0,35297[0-9]+ 40,4477[0-9]+' <<<"$out" && echo "as expected" || echo "$out")"
"$render" --rainbow --bands Rosso --radius 0 >"$work/out" 2>"$work/err"; status=$?
check "rainbow of a drop of radius 0" "1 Invalid floating point operation" "$status $(cat "$work/err")"

for bad in "--sweep 0:1" "--sweep 0:1:0.1:2" "--sweep 0:1:0" "--sweep 1:0:0.1" "--sweep a:1:1" \
    "--sweep 0:1:0.1 --png x.png" "--sweep 0:1:0.1 --points" "--sweep 0:1:0.1 --size 10x10" \
    "--sweep 0:1:0.1 --angle 5" "--sweep 0:1:0.1 --rainbow" "--degrees" "--rainbow --degrees" \
    "--rainbow --png -" "--rainbow --angle 60" "--rainbow=1" "--degrees=1" "--sweep"; do
    # shellcheck disable=SC2086
    "$render" $bad --bands Rosso >"$work/out" 2>"$work/err"; status=$?
    check "usage error for $bad" "2 0" "$status $(wc -c <"$work/out")"
    check "usage error for $bad says why" "iridella-render: " "$(head -c 17 "$work/err")"
done
check "help shows a sweep" 1 "$(grep -c '^  iridella-render --sweep ' <<<"$help")"
check "help shows a rainbow" 1 "$(grep -c '^  iridella-render --rainbow ' <<<"$help")"

# --- Standard output that cannot be written ---------------------------------------------------
if [ -w /dev/full ]; then
    for args in "--bands all" "--bands all --png -" "--bands Rosso --points" "--help" "--version" \
        "--sweep 0:90:1 --bands all" "--rainbow --bands Rosso"; do
        # shellcheck disable=SC2086
        "$render" $args >/dev/full 2>"$work/err"; status=$?
        check "full standard output for $args" \
            "3 iridella-render: cannot write to standard output: No space left on device" \
            "$status $(cat "$work/err")"
    done
    "$render" --bands Rosso --angle 0 >/dev/full 2>"$work/err"; status=$?
    check "a failure with nothing to write" "1 Floating point division by zero" "$status $(cat "$work/err")"
else
    echo "no writable /dev/full: the checks of a full standard output are left out"
fi

finish "render CLI"

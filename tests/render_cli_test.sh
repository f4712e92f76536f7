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
--rainbow --order 7|--order wants orders of reflection from 1 to 5, such as 2 or 1,2; not '7'
--bands Rosso --order 2|--order belongs to --sweep, --rainbow, --bundle and --histogram
--rainbow --index 2.5|--index 2.5: an index must be more than 1 and at most 2
--sweep 0:1:1 --wavelength 1200|--wavelength 1200: water's index is known from 182 to 1129 nm
--rainbow --wavelength 500 --temperature 41|--temperature 41: water's index is known from -10 to 40 degrees C
--rainbow --bands Rosso --temperature 20|--temperature belongs to --wavelength
--sweep 0:1:1 --wavelength 1150 --temperature 20|--wavelength 1150: water's index at a temperature is known from 200 to 1100 nm
--mie-efficiencies --index 1.5 --size-parameter 5 --temperature 20|--temperature does not belong to --mie-efficiencies
--sweep 0:1:1 --bands Rosso --jobs 0|--jobs wants a number of threads from 1 to 1024
--bundle 1000000001 --histogram 1 --bands all|--bundle 1000000001 is more than the 10^9 rays a bundle may have
--histogram 1 --bands Rosso --polarisation x|--polarisation wants s, p or unpolarised; not 'x'
--rainbow|--rainbow wants bands or indices to trace; give --bands, --index or --wavelength
--sweep 0:90:0.5 --degrees|--sweep wants bands or indices to trace; give --bands, --index or --wavelength
--bundle 100 --histogram 1 --order 1,2|--histogram wants bands or indices to trace; give --bands, --index or --wavelength
--bundle 100 --histogram 1 --bands all --order 3,3|--order 3,3 gives order 3 twice
ROWS
out=$("$render" --bands Arancione,viola 2>&1); status=$?
check "bands by caption, in any case" $'0 Arancio 0.368916520066321\nViola 0.352674773521206' \
    "$status $out"

# The terminal checks run the program in a pseudo-terminal of script's; where none can be made (a
# root without /dev/pts), they are left out and said so.
terminal_at_hand() {
    command -v script >/dev/null && script -qec true /dev/null </dev/null >/dev/null 2>&1
}
terminal_at_hand || echo "skipped: the progress lines, as no pseudo-terminal can be made here"

# A long table tells how far it has come on standard error where that is a terminal and the rows
# go elsewhere (on one thread, to be long); a short one, or one whose standard error is no
# terminal, says nothing there.
if terminal_at_hand; then
    script -qec "$render --sweep 0:90:0.0001 --bands all --jobs 1 >/dev/null" /dev/null </dev/null >"$work/tty" 2>&1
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
check "rainbow line" "Rosso 59.5493457617726 0.370243015048904 42.4267243130016" "$(head -1 <<<"$out")"
out=$("$render" --rainbow --bands Viola --separator , --radius 1000)
check "rainbow under a comma" "as expected" \
    "$(grep -qxE 'Viola 58,74883[0-9]+ 0,35297[0-9]+ 40,4477[0-9]+' <<<"$out" && echo "as expected" || echo "$out")"
"$render" --rainbow --bands Rosso --radius 0 >"$work/out" 2>"$work/err"; status=$?
check "rainbow of a drop of radius 0" "1 Invalid floating point operation" "$status $(cat "$work/err")"
"$render" --rainbow --index 1.5,1.3 --radius 0 >"$work/out" 2>"$work/err"; status=$?
check "a failure in a list names its index" "1 --index 1.5: Invalid floating point operation" \
    "$status $(cat "$work/err")"
"$render" --rainbow --wavelength 589.3 --order 2 --radius 46341 >"$work/out" 2>"$work/err"
check "a failure in a list names its wavelength" \
    "--wavelength 589.3: Invalid floating point operation" "$(cat "$work/err")"
# Past 90 degrees from the antisolar point the bow is measured from the sun, with one reflection
# as with more (61.1546 degrees at n = 1.05); at n = 1.25 four reflections bring it onto the sun.
check "a primary bow around the sun" \
    "1.05 79.3480631655523 1.03712163446009 61.1546150074547 around the sun" \
    "$("$render" --rainbow --index 1.05)"
out=$("$render" --rainbow --index 1.25 --order 4 2>&1); status=$?
check "a bow on the sun" "0 1.25 81.1937804648248 1.5707963267949 0 around the sun" "$status $out"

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
for mode in --order --index --wavelength --bundle --histogram; do
    check "help shows $mode in an example" 1 \
        "$(grep -q -- "^  iridella-render .*$mode " <<<"$help" && echo 1)"
done

# --- Orders, indices, wavelengths and threads -------------------------------------------------
# One reflection is the default: --order 1 changes no byte.
check "rainbow of order 1" "Rosso 59.5493457617726 0.370243015048904 42.4267243130016" \
    "$("$render" --rainbow --bands Rosso --order 1)"
"$render" --sweep -100:100:0.5 --bands all >"$work/plain.csv"
"$render" --sweep -100:100:0.5 --bands all --order 1 >"$work/first.csv"
check "sweep of order 1" "" "$(cmp "$work/plain.csv" "$work/first.csv" 2>&1)"

# The bows of an index of 4/3 for one to five reflections: the angle of incidence and the sky
# radius as geometric optics gives them (the values of the rainbow's textbook literature, to
# 0.001 degrees), and from where the radius is measured.
while read -r order alpha radius side; do
    line=$("$render" --rainbow --index 1.33333333333333333333 --order "$order")
    check "bow of order $order for 4/3" "as expected" "$(awk -v a="$alpha" -v r="$radius" -v s="$side" '
        { near = ($2 - a) ^ 2 < 1e-6 && ($4 - r) ^ 2 < 1e-6
          sun = $0 ~ / around the sun$/
          print (near && sun == (s == "sun") ? "as expected" : $0) }' <<<"$line")"
done <<'BOWS'
1 59.391 42.030 antisolar
2 71.832 50.978 antisolar
3 76.838 41.615 sun
4 79.629 43.860 sun
5 81.427 51.581 antisolar
BOWS

# Water by wavelength (Daimon and Masumura's fit at 20 °C): the primary and secondary bows in
# degrees from the antisolar point, to 0.005 degrees.
while read -r nm primary secondary; do
    for order in 1 2; do
        want=$([ "$order" = 1 ] && echo "$primary" || echo "$secondary")
        line=$("$render" --rainbow --wavelength "$nm" --order "$order")
        check "bow of order $order at $nm nm" "as expected" \
            "$(awk -v w="$want" -v nm="$nm" '{ print ($1 == nm && NF == 4 && ($4 - w) ^ 2 < 25e-6 ? "as expected" : $0) }' <<<"$line")"
    done
done <<'WATER'
589.3 42.084 50.880
400 40.623 53.520
700 42.497 50.135
WATER
# Water at a temperature (IAPWS R9-97): the bows at the sodium line for the indices 1.334336,
# 1.333350 and 1.330947 that IAPWS R9-97 gives at 0, 20 and 40 °C, each relative to air, by the
# closed form of the rainbow ray (cos² i = (n² − 1)/(k² + 2k) for k reflections), to 0.001
# degrees: warm rain moves the primary outward and the secondary inward.
while read -r celsius primary secondary; do
    for order in 1 2; do
        want=$([ "$order" = 1 ] && echo "$primary" || echo "$secondary")
        line=$("$render" --rainbow --wavelength 589.26 --temperature "$celsius" --order "$order")
        check "bow of order $order at $celsius degrees C" "as expected" \
            "$(awk -v w="$want" '{ print ($1 == "589.26" && NF == 4 && ($4 - w) ^ 2 < 1e-6 ? "as expected" : $0) }' <<<"$line")"
    done
done <<'WARM'
0 41.9407 51.1385
20 42.0838 50.8805
40 42.4345 50.2487
WARM
"$render" --bundle 2000 --histogram 0.5 --wavelength 589.26 --temperature -10 --order 1,2 \
    >"$work/cold.csv" 2>"$work/err"; status=$?
"$render" --bundle 2000 --histogram 0.5 --wavelength 589.26 --order 1,2 >"$work/fit.csv"
check "a histogram of supercooled water" "0 from,to,589.26_rays,589.26_light" \
    "$status $(head -1 "$work/cold.csv" | tr -d '\r')"
check "its light elsewhere than the fit's at 20 degrees C" 1 \
    "$(cmp -s "$work/cold.csv" "$work/fit.csv" || echo 1)"
# A drop's light as a wave at a temperature: the primary's Mie peak of a 1 mm drop moves outward
# from cold to warm rain.
mie_peak() { # temperature; the angle of the largest mie_perp from 40 to 43 degrees
    "$render" --scatter --wavelength 550 --drop-radius 1000 --from 40 --to 43 --step 0.01 \
        --temperature "$1" | tail -n +2 |
        awk -F, '$2 > best { best = $2; at = $1 } END { print at }'
}
check "the Mie peak moves outward in warm rain" 1 \
    "$(awk -v cold="$(mie_peak 0)" -v warm="$(mie_peak 40)" 'BEGIN { print (warm - cold > 0.3) }')"
out=$("$render" --sweep 60:60:1 --wavelength '589,26' --separator , --temperature '-2,5' | tr -d '\r')
check "a temperature with the decimal comma" 'angle,"589,26"' "$(head -1 <<<"$out")"

out=$("$render" --sweep 60:60:1 --wavelength '589,3;400' --separator , | tr -d '\r')
check "columns named by the wavelengths" 'angle,"589,3",400' "$(head -1 <<<"$out")"
check "a cell of a wavelength's column" "60,\"0,36" "$(sed -n 2p <<<"$out" | cut -c1-8)"

# The same bytes on any number of threads, failures and all: angles where the entry fails, where
# the path degenerates, and the tangent's range, for the bands, an index and the second order.
for table in "--sweep -200:200:0.01 --bands all" "--sweep 0:1e21:1e17 --bands Rosso,Viola" \
    "--sweep -90:90:0.05 --index 1.5,2 --order 2" "--sweep 0:90:0.5 --radius 0 --bands all"; do
    # shellcheck disable=SC2086
    "$render" $table --jobs 1 >"$work/one.csv"
    check "$table has failing cells" 1 "$(grep -q '"Floating point\|"Invalid' "$work/one.csv" && echo 1)"
    for jobs in 2 3 8 ""; do
        # shellcheck disable=SC2086
        "$render" $table ${jobs:+--jobs $jobs} >"$work/many.csv"
        check "$table on ${jobs:-every} thread(s)" "" "$(cmp "$work/one.csv" "$work/many.csv" 2>&1)"
    done
done

# --- The bundle and its histogram --------------------------------------------------------------
# A bundle draws the light's own strokes of each ray: incident, refracted, reflected and exit.
check "strokes of a bundle" "2 3 4 6" \
    "$("$render" --bundle 3 --bands Rosso,Viola --points | cut -d' ' -f2 | sort -u | xargs)"
"$render" --bundle 5 --bands Rosso --order 2 --png "$work/bundle.png" >"$work/out" 2>"$work/err"
check "the bundle's PNG records it" "0 tEXt Bundle=5 rays of order 2" \
    "$(wc -c <"$work/out") $($facts "$work/bundle.png" 2>&1 | grep Bundle)"
"$render" --bundle 5 --bands Rosso --radius 0 --png "$work/bundle.png" 2>"$work/err"; status=$?
check "a bundle that fails" "1 Invalid floating point operation" "$status $(cat "$work/err")"
"$render" --bundle 100000 --histogram 1 --bands all --order 1,2 --jobs 1 >"$work/one.csv"
check "histogram header" $'from,to,Rosso_rays,Rosso_light,Arancio_rays,Arancio_light,Giallo_rays,Giallo_light,Verde_rays,Verde_light,Blu_rays,Blu_light,Indaco_rays,Indaco_light,Viola_rays,Viola_light\r' \
    "$(head -1 "$work/one.csv")"
check "histogram bins" 181 "$(wc -l <"$work/one.csv")"
check "every ray of both orders counted" 200000 \
    "$(tail -n +2 "$work/one.csv" | awk -F, '{ s += $3 } END { print s }')"
for jobs in 3 8 ""; do
    # shellcheck disable=SC2086
    "$render" --bundle 100000 --histogram 1 --bands all --order 1,2 ${jobs:+--jobs $jobs} >"$work/many.csv"
    check "histogram on ${jobs:-every} thread(s)" "" "$(cmp "$work/one.csv" "$work/many.csv" 2>&1)"
done
# Without a bundle the light is integrated over the heights: no rays to count, the same bins, and
# light close to the counted light per ray.
"$render" --histogram 1 --bands Rosso --order 0,1,2 >"$work/integrated.csv"
check "integrated header and bins" $'from,to,Rosso_light\r 181' \
    "$(head -1 "$work/integrated.csv") $(wc -l <"$work/integrated.csv")"
"$render" --bundle 100000 --histogram 1 --bands Rosso --order 0,1,2 >"$work/counted.csv"
check "integrated light near the counted one's" "" \
    "$(paste -d, "$work/integrated.csv" "$work/counted.csv" | tail -n +2 | tr -d '\r' |
        awk -F, '{ d = $3 - $7 / 100000; if (d < 0) d = -d; if (d > 1e-3 * $3 + 2e-5) print }')"
# A long bundle or histogram on a terminal tells how far it has come; a short one says nothing.
if terminal_at_hand; then
    script -qec "$render --bundle 60000 --bands Rosso,Viola --png $work/long.png" /dev/null \
        </dev/null >"$work/tty" 2>&1
    check "progress line of a long bundle" "iridella-render: band 2 of 2 (100%)" \
        "$(tr '\r' '\n' <"$work/tty" | grep -v '^$' | tail -1)"
    script -qec "$render --bundle 2000000 --histogram 1 --bands Rosso --jobs 1 >/dev/null" \
        /dev/null </dev/null >"$work/tty" 2>&1
    check "progress line of a long histogram" "iridella-render: ray 2000000 of 2000000 (100%)" \
        "$(tr '\r' '\n' <"$work/tty" | grep -v '^$' | tail -1)"
    script -qec "$render --bundle 100 --histogram 1 --bands all >/dev/null" /dev/null \
        </dev/null >"$work/tty" 2>&1
    check "no progress line for a short histogram" "" "$(tr -d '\r\n' <"$work/tty")"
fi
"$render" --bundle 10 --histogram 1 --wavelength 400,700 --radius x >"$work/out" 2>"$work/err"; status=$?
check "a histogram whose radius does not read" "1 0 'x' is not a valid integer value" \
    "$status $(wc -c <"$work/out") $(cat "$work/err")"

# --- Light as a wave ---------------------------------------------------------------------------
# Wiscombe's MIEV0 test output for m = 1.33 - 1e-5 i at x = 10 000, to its printed digits, and at
# least seven significant digits printed.
out=$("$render" --mie-efficiencies --index 1.33-0.00001i --size-parameter 10000 2>&1); status=$?
check "efficiencies to Wiscombe's digits" "0 2.004089 1.723857 0.907840" \
    "$status $(awk '{ printf "%.6f %.6f %.6f", $1, $2, $3 }' <<<"$out")"
check "efficiencies with seven digits or more" "3" \
    "$(tr ' ' '\n' <<<"$out" | tr -d '.' | sed 's/^0*//; s/e.*//' | awk 'length >= 7' | wc -l)"
"$render" --scatter --wavelength 550 --drop-radius 1000 --jobs 1 >"$work/scatter1.csv" 2>"$work/err"
status=$?
check "scatter status" "0 " "$status $(cat "$work/err")"
check "scatter header" $'angle,mie_perp,mie_par,airy_perp,airy_par\r' "$(head -1 "$work/scatter1.csv")"
check "scatter rows, 30 to 60 by 0.01, in CR LF" "3002 3002 30 30.01 60" \
    "$(wc -l <"$work/scatter1.csv") $(grep -c $'\r$' "$work/scatter1.csv") $(sed -n '2p;3p;$p' \
        "$work/scatter1.csv" | cut -d, -f1 | xargs)"
"$render" --scatter --wavelength 550 --drop-radius 1000 --jobs 8 >"$work/scatter8.csv"
check "scatter the same on eight threads" "" "$(cmp "$work/scatter1.csv" "$work/scatter8.csv" 2>&1)"
# The brightest light by Mie and by Airy, s polarisation, lies on the bow within 0.1 degree.
brightest() { # column
    tail -n +2 "$work/scatter1.csv" | awk -F, -v c="$1" '$1 >= 40 && $1 <= 42.5 && $c > best { best = $c; at = $1 } END { print at }'
}
check "Mie's and Airy's maxima together" 1 \
    "$(awk -v m="$(brightest 2)" -v a="$(brightest 4)" 'BEGIN { print (m - a < 0.1 && a - m < 0.1) }')"
# Airy's maximum lies inside the geometric bow of the ray code, by ζ = 1.01879 over (x²/h)^(1/3),
# some 0.2 degree for this drop.
bow=$("$render" --rainbow --wavelength 550 | cut -d' ' -f4)
check "Airy's maximum inside the rays' bow" 1 \
    "$(awk -v a="$(brightest 4)" -v b="$bow" 'BEGIN { print (b - a > 0.15 && b - a < 0.25) }')"
out=$("$render" --scatter --wavelength 550 --drop-radius 50 --from 41 --to 39 --step -1 | cut -d, -f1 | xargs)
check "scatter angles downwards" "angle 41 40 39" "$out"
if terminal_at_hand; then
    script -qec "$render --scatter --wavelength 400 --drop-radius 1000 --from 0 --to 180 --step 0.001 --jobs 1 >/dev/null" \
        /dev/null </dev/null >"$work/tty" 2>&1
    check "progress line of a long scatter table" "iridella-render: row 180001 of 180001 (100%)" \
        "$(tr '\r' '\n' <"$work/tty" | grep -v '^$' | tail -1)"
    script -qec "$render --scatter --wavelength 550 --drop-radius 10 >/dev/null" /dev/null </dev/null >"$work/tty" 2>&1
    check "no progress line for a short scatter table" "" "$(tr -d '\r\n' <"$work/tty")"
fi
while IFS='|' read -r args message; do
    # shellcheck disable=SC2086
    "$render" $args >"$work/out" 2>"$work/err"; status=$?
    check "usage error: $args" "2 0 iridella-render: $message
$hint" "$status $(wc -c <"$work/out") $(cat "$work/err")"
done <<'ROWS'
--scatter --drop-radius 5|--scatter wants --wavelength NM and --drop-radius UM
--scatter --wavelength 100 --drop-radius 5|--wavelength 100: water's index is known from 182 to 1129 nm
--scatter --wavelength 400 --drop-radius 1700|--drop-radius 1700 at 400 nm: the size parameter 2πr/λ would be 26711.334988, and the Mie code holds it from 0.001 to 25000
--scatter --wavelength 550 --drop-radius 5 --png x.png|--png does not belong to --scatter
--mie-efficiencies --index 1.33 --size-parameter 25001|--mie-efficiencies: the size parameter must be from 0.001 to 25000
--mie-efficiencies --index 1.33-11i --size-parameter 1|--mie-efficiencies: the relative index's absorption must be from 0 to 10
--size-parameter 3|--size-parameter belongs to --mie-efficiencies
ROWS

# Lee's diagram: dark beyond the bow of the largest drops (Alexander's band), near white in the
# fogbow of the smallest.
"$render" --lee-diagram --png "$work/lee.png" --size 400x300 >"$work/out" 2>"$work/err"; status=$?
check "Lee diagram status" "0 0 " "$status $(wc -c <"$work/out") $(cat "$work/err")"
facts=$($facts "$work/lee.png" 367,36 71,152 2>&1)
check "Lee diagram size" "header 400 300 8 2 0" "$(head -1 <<<"$facts")"
check "Lee diagram dark beyond the bow of 1 mm drops" 1 \
    "$(grep '^pixel 367,36 ' <<<"$facts" | awk '{ print ($3 + $4 + $5 < 150) }')"
check "Lee diagram's fogbow near white" 1 \
    "$(grep '^pixel 71,152 ' <<<"$facts" | awk '{ print ($3 > 180 && $4 > 180 && $5 > 180) }')"
while IFS='|' read -r args message; do
    # shellcheck disable=SC2086
    "$render" $args >"$work/out" 2>"$work/err"; status=$?
    check "usage error: $args" "2 0 iridella-render: $message
$hint" "$status $(wc -c <"$work/out") $(cat "$work/err")"
done <<'ROWS'
--lee-diagram|--lee-diagram draws a picture; give --png FILE
--lee-diagram --png x.png --size 100x100|--size 100x100: Lee's diagram is from 190x186 to 8192x8192 pixels
--lee-diagram --png x.png --size 9000x600|--size 9000x600: Lee's diagram is from 190x186 to 8192x8192 pixels
--lee-diagram --png x.png --bands Rosso|--bands does not belong to --lee-diagram
--lee-diagram --png x.png --drop-radius 5|--drop-radius belongs to --scatter
--lee-diagram --scatter --png x.png|--scatter and --lee-diagram are two modes; give one of them
ROWS
check "no picture for a usage error" "absent" "$([ -e x.png ] && echo present || echo absent)"
if terminal_at_hand; then
    script -qec "$render --lee-diagram --png $work/lee2.png --size 200x200 --jobs 2" /dev/null \
        </dev/null >"$work/tty" 2>&1
    check "progress line of Lee's diagram" "iridella-render: drop 8100 of 8100 (100%)" \
        "$(tr '\r' '\n' <"$work/tty" | grep -v '^$' | tail -1)"
fi

# --- Standard output that cannot be written ---------------------------------------------------
if [ -w /dev/full ]; then
    for args in "--bands all" "--bands all --png -" "--bands Rosso --points" "--help" "--version" \
        "--sweep 0:90:1 --bands all" "--sweep 0:90:0.001 --bands all --jobs 8" \
        "--rainbow --bands Rosso" "--bundle 1000 --histogram 1 --bands Rosso" \
        "--scatter --wavelength 550 --drop-radius 100" \
        "--mie-efficiencies --index 1.5-1i --size-parameter 10"; do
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

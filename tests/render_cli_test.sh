#!/usr/bin/env bash
# The headless renderer as a user runs it: its output lines, exit statuses and PNG file.
set -u
render=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

check() { # name, expected, actual
    if [ "$2" != "$3" ]; then
        echo "FAIL $1: expected [$2], got [$3]"
        failures=$((failures + 1))
    fi
}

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

[ "$failures" -eq 0 ] && echo "render CLI: all checks passed"
exit $((failures > 0))

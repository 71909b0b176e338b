#!/bin/sh
# korvel-hpgl2svg on files: the SVG on standard output and exit code 0, or a
# message naming the command and its offset and exit code 1.
set -u
tool=$1
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$tool" "$here/first_model.plt" > "$work/out.svg" || { echo "exit code $? on a good stream"; exit 1; }
cmp -s "$work/out.svg" "$here/first_model.svg" || { echo "picture differs"; exit 1; }

printf 'IN;SP1;XX3;' > "$work/bad.plt"
"$tool" "$work/bad.plt" > "$work/out" 2> "$work/err"
code=$?
[ "$code" -eq 1 ] || { echo "exit code $code on a bad stream"; exit 1; }
[ ! -s "$work/out" ] || { echo "output on a bad stream"; exit 1; }
grep -q 'unknown command "XX" at offset 7' "$work/err" || { cat "$work/err"; exit 1; }
echo "korvel-hpgl2svg: good and bad streams as expected"

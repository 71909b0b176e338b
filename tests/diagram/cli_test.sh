#!/bin/sh
# korvel-diagram on files: every example and the loop fixture as SVG that
# renders and as PNG; --help and --version; files the program refuses give
# exit code 1, the reason on standard error and nothing on standard output.
# Usage: cli_test.sh TOOL VERSION EXAMPLES_DIR
set -u
tool=$1
version=$2
examples=$3
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

for model in "$examples"/*.MOD "$here/LOOP.MOD"; do
  name=$(basename "$model")
  "$tool" "$model" > "$work/out.svg" 2> "$work/err" || fail "$name: exit code $? for SVG"
  rsvg-convert "$work/out.svg" -o "$work/out.png" 2>> "$work/err" || fail "$name: the SVG does not render"
  [ -s "$work/out.png" ] || fail "$name: rendering gave nothing"
  "$tool" "$model" --format=png > "$work/out.png" 2>> "$work/err" || fail "$name: exit code $? for PNG"
  signature=$(head -c 8 "$work/out.png" | od -An -tx1 | tr -d ' \n')
  [ "$signature" = 89504e470d0a1a0a ] || fail "$name: the PNG output is no PNG"
  "$tool" "$model" --format=pdf > "$work/out.pdf" 2>> "$work/err" || fail "$name: exit code $? for PDF"
  [ "$(head -c 5 "$work/out.pdf")" = "%PDF-" ] || fail "$name: the PDF output is no PDF"
  grep -aq '/FontFile' "$work/out.pdf" || fail "$name: the PDF embeds no font"
  # Graphviz reports a label it cannot parse, and then draws its raw text.
  ! grep -E '^(Error|Warning)' "$work/err" || fail "$name: Graphviz complains"
done

"$tool" "$here/CHAIN.MOD" --compact --format=dot > "$work/out" || fail "--compact: exit code $?"
grep -q 'subgraph cluster_row1 ' "$work/out" || fail "--compact: the chain is not cut into rows"
"$tool" --version > "$work/out" || fail "--version: exit code $?"
[ "$(cat "$work/out")" = "korvel-diagram $version" ] || fail "--version: $(cat "$work/out")"
"$tool" --help > "$work/out" || fail "--help: exit code $?"
grep -q -- '--format=svg|png|pdf|dot' "$work/out" || fail "--help does not show the usage"

# refused NAME REASON: the file $work/NAME is refused for REASON.
refused() {
  "$tool" "$work/$1" > "$work/out" 2> "$work/err"
  code=$?
  [ "$code" -eq 1 ] || fail "$1: exit code $code"
  [ ! -s "$work/out" ] || fail "$1: output on standard output"
  grep -q "$2" "$work/err" || fail "$1: the message does not say \"$2\": $(cat "$work/err")"
}
: > "$work/empty.mod"
refused empty.mod "model file damaged, not loaded: the file is empty"
cp "$here/LOOP.MOD" "$work/damaged.mod"
printf '\143' | dd of="$work/damaged.mod" bs=1 seek=62 conv=notrunc 2> /dev/null
refused damaged.mod "model file damaged, not loaded: record 1 has an unknown type code"
head -c 100 "$here/LOOP.MOD" > "$work/short.mod"
refused short.mod "shorter than one record of 128 bytes"
cp "$here/loop.keys" "$work/keys.mod"
refused keys.mod "model file damaged, not loaded"
refused missing.mod "cannot be opened"

for option in --format=jpeg --codepage=1252 --bogus; do
  "$tool" "$here/LOOP.MOD" "$option" > "$work/out" 2> "$work/err"
  code=$?
  [ "$code" -eq 2 ] || fail "$option: exit code $code"
  [ ! -s "$work/out" ] || fail "$option: output on standard output"
done

[ $failures -eq 0 ] && echo "ok   korvel-diagram on good, refused and mistyped input"
exit $failures

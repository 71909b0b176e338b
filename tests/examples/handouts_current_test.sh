#!/bin/sh
# The handouts of the example lessons in examples/handouts/ are what
# korvel-handout makes now from each model and the results of its own run
# (as for examples/plots/). A PDF carries the day it was made, so each is
# compared by its text (pdftotext) and its number of pages, not its bytes.
# Each lesson fits one page with no text under 8 pt.
# Usage: handouts_current_test.sh KORVEL KORVEL_HANDOUT SOURCE_DIR [--write]
# With --write the PDF files are made again.
set -u
command -v pdftotext > /dev/null || {
  echo "skipped: pdftotext (poppler-utils) is not installed"
  exit 77
}
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
korvel=$(absolute "$1")
handout=$(absolute "$2")
source=$(cd "$3" && pwd)
write=${4:-}
handouts=$source/examples/handouts
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $1"; failures=$((failures + 1)); }
pages() { pdfinfo "$1" 2> /dev/null | sed -n 's/^Pages: *//p'; }
# The smallest word's height in points, from pdftotext's boxes.
smallest_word() {
  pdftotext -bbox "$1" - | sed -n 's/.*yMin="\([0-9.]*\)".*yMax="\([0-9.]*\)".*/\1 \2/p' |
    awk 'NR == 1 || $2 - $1 < low { low = $2 - $1 } END { print low }'
}

"$(dirname "$0")/lesson_results.sh" "$korvel" "$source" "$work" || failures=$?
for model in "$source"/examples/*.MOD; do
  name=$(basename "$model" .MOD)
  [ -s "$work/$name.RES" ] || continue
  timeout 60 "$handout" "$model" "$work/$name.RES" --table 4 -o "$work/$name.pdf" ||
    { fail "korvel-handout refused $name"; continue; }
  made_pages=$(pages "$work/$name.pdf")
  [ "$made_pages" = 1 ] || fail "$name: the handout takes $made_pages pages, not 1"
  low=$(smallest_word "$work/$name.pdf")
  awk -v low="$low" 'BEGIN { exit !(low >= 8) }' || fail "$name: a word $low pt high"
  if [ "$write" = --write ]; then
    mkdir -p "$handouts" && cp "$work/$name.pdf" "$handouts/$name.pdf"
    continue
  fi
  stored=$handouts/$name.pdf
  [ -f "$stored" ] || { fail "examples/handouts/$name.pdf is missing"; continue; }
  pdftotext "$work/$name.pdf" "$work/$name.txt"
  pdftotext "$stored" "$work/$name.stored.txt"
  if ! cmp -s "$work/$name.txt" "$work/$name.stored.txt" ||
    [ "$made_pages" != "$(pages "$stored")" ]; then
    diff "$work/$name.stored.txt" "$work/$name.txt" | head -n 10
    fail "examples/handouts/$name.pdf is not what korvel-handout makes now (remake: $0 KORVEL KORVEL_HANDOUT SOURCE_DIR --write)"
  fi
done
# No handout of a lesson that is gone.
for stored in "$handouts"/*.pdf; do
  [ -f "$stored" ] || continue
  [ -f "$source/examples/$(basename "$stored" .pdf).MOD" ] ||
    fail "examples/handouts/$(basename "$stored") has no lesson"
done

[ $failures -eq 0 ] && echo "ok   example handouts"
exit $failures

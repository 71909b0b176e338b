#!/bin/sh
# korvel-handout as a program: the handout of the first model and a run of it
# is one A4 page that pdftoppm renders, its text found by pdftotext and none
# of it under 8 pt; a large model goes on over further pages; failures name
# their cause with the converters' exit codes.
# Usage: handout_cli_test.sh KORVEL_HANDOUT VERSION SOURCE_DIR
set -u
command -v pdftotext > /dev/null || {
  echo "skipped: pdftotext (poppler-utils) is not installed"
  exit 77
}
handout=$1
version=$2
source=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# A results file of the first model (block 2 on Y1): records of 70
# characters and CR LF.
record() { printf '%-70s\r\n' "$1"; }
{
  record "=KORVEL RESULTS - DATE: 12   1  84       MODEL FILE: FIRST.MOD"
  record "=PLOTBLOCKS"
  record "=       0             2"
  record "="
  awk 'BEGIN { for (t = 0; t <= 10; ++t) printf "%-70s\r\n", sprintf("%12.4f  %12.5E", t, 2 * (1 - exp(-t / 2))) }' 
} > "$work/first.res"
cp "$work/first.res" "$work/second.res"
printf 'not a results file\r\n' > "$work/bad.res"

# expect CASE CODE PATTERN COMMAND...: the exit code and standard error.
expect() {
  case=$1 code=$2 pattern=$3
  shift 3
  "$@" > "$work/out" 2> "$work/err"
  got=$?
  [ "$got" -eq "$code" ] || fail "$case: exit code $got, not $code"
  if [ -z "$pattern" ]; then
    [ ! -s "$work/err" ] || { fail "$case: a message"; cat "$work/err"; }
  else
    grep -q -- "$pattern" "$work/err" || { fail "$case: message"; cat "$work/err"; }
  fi
}
pages() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }
# The smallest word's height in points, from pdftotext's boxes.
smallest_word() {
  pdftotext -bbox "$1" - | sed -n 's/.*yMin="\([0-9.]*\)".*yMax="\([0-9.]*\)".*/\1 \2/p' |
    awk 'NR == 1 || $2 - $1 < low { low = $2 - $1 } END { print low }'
}

first=$source/examples/FIRST.MOD
pid=$source/examples/PID.MOD
expect "handout" 0 '' "$handout" "$pid" "$work/first.res" --table 5 --title 'Lesson 3: PID & dead time'
cp "$work/out" "$work/first.pdf"
[ "$(head -c 5 "$work/first.pdf")" = "%PDF-" ] || fail "handout: no PDF"
[ "$(pages "$work/first.pdf")" = 1 ] || fail "handout: $(pages "$work/first.pdf") pages, not 1"
pdfinfo "$work/first.pdf" | grep -q 'Page size: *595.* x 841.* pts (A4)' || fail "handout: not A4"
pdftoppm -r 30 -png "$work/first.pdf" "$work/page" && [ -s "$work/page-1.png" ] ||
  fail "handout: pdftoppm does not render it"
pdffonts "$work/first.pdf" | awk 'NR > 2 && $(NF - 4) != "yes" { exit 1 }' ||
  fail "handout: a font not embedded"
pdftotext "$work/first.pdf" "$work/first.txt"
for text in 'Lesson 3: PID & dead time' 'setpoint' 'plant: first-order lag' 'DELTA = 0.05' \
  'FINAL TIME = 20' 'integral time = 2' 'Y1: 4 FIO plant' '7.86939e-01'; do
  grep -qF -- "$text" "$work/first.txt" || fail "handout: no \"$text\" in its text"
done
low=$(smallest_word "$work/first.pdf")
awk -v low="$low" 'BEGIN { exit !(low >= 8) }' || fail "handout: a word $low pt high"

# Letter paper, the output to a file, two runs overlaid, the model alone.
expect "letter" 0 '' "$handout" "$first" "$work/first.res" "$work/second.res" --paper=letter \
  -o "$work/letter.pdf"
[ ! -s "$work/out" ] || fail "letter: output on standard output besides the file"
pdfinfo "$work/letter.pdf" | grep -q 'Page size: *612 x 792 pts (letter)' || fail "letter: not letter"
pdftotext "$work/letter.pdf" - | grep -q 'second.res: 2 INT' || fail "letter: no legend of the second run"
expect "model alone" 0 '' "$handout" "$first"
[ "$(pages "$work/out")" = 1 ] || fail "model alone: not one page"

# 45 blocks in a chain: still no text under 8 pt, on further pages if it must.
expect "chain" 0 '' "$handout" "$source/tests/diagram/CHAIN.MOD" -o "$work/chain.pdf"
low=$(smallest_word "$work/chain.pdf")
awk -v low="$low" 'BEGIN { exit !(low >= 8) }' || fail "chain: a word $low pt high"
pdftotext "$work/chain.pdf" - | grep -q '^45$' || fail "chain: block 45 not listed"

expect "missing model" 1 'none.mod: cannot be opened' "$handout" "$work/none.mod"
expect "damaged model" 1 'first.res: model file damaged' "$handout" "$work/first.res"
expect "bad results" 1 'bad.res: not a results file' "$handout" "$first" "$work/bad.res"
expect "table without results" 2 '--table needs a results file' "$handout" "$first" --table 3
expect "table range" 2 'from 1 to 200' "$handout" "$first" "$work/first.res" --table 0
expect "bad option" 2 "Try 'korvel-handout --help'" "$handout" "$first" --bogus
expect "no model" 2 'no model file named' "$handout"
expect "unwritable" 1 'cannot be written' "$handout" "$first" -o "$work/none/x.pdf"
expect "full output" 1 'standard output: No space left on device' \
  sh -c '"$1" "$2" > /dev/full' - "$handout" "$first"
expect "help" 0 '' "$handout" --help
grep -q '^Usage: korvel-handout MODEL' "$work/out" || fail "help text"
expect "version" 0 '' "$handout" --version
[ "$(cat "$work/out")" = "korvel-handout $version" ] || fail "version: $(cat "$work/out")"

[ "$failures" -eq 0 ] && echo "ok   korvel-handout"
exit $failures

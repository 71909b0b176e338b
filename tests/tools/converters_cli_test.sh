#!/bin/sh
# korvel-results, korvel-hpgl2svg and korvel-diagram as programs: every failure (a folder, a
# file that cannot be read, a refused input, lost standard output) gives a
# message naming its cause and exit code 1 with nothing on standard output;
# pipes are read through a temporary copy that never stays; memory does not
# grow with the input.
# Usage: converters_cli_test.sh VERSION KORVEL_RESULTS KORVEL_HPGL2SVG PLOTTER_STREAM \
#          KORVEL_DIAGRAM MODEL
set -u
version=$1
results=$2
hpgl2svg=$3
stream=$4
diagram=$5
model=$6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp" "$work/piped"
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# A results file: records of 70 characters and CR LF.
record() { printf '%-70s\r\n' "$1"; }
{
  record "=KORVEL RESULTS - DATE: 12   1  84       MODEL FILE: LESSON.MOD"
  record "=PLOTBLOCKS"
  record "=       0             5"
  record "="
  record "   0.0000        1.000E+03"
  record "   1.0000       -2.500E-03"
} > "$work/good.res"
printf 'time,block 5,,,\n0.0000,1.000e+03,,,\n1.0000,-2.500e-03,,,\n' > "$work/good.csv"
"$hpgl2svg" "$stream" > "$work/good.svg" || fail "korvel-hpgl2svg on its good stream"
printf 'IN;SC0,0.%0300d1,0,1;SP1;PD;PA1%0300d,0;' 0 0 > "$work/infinite.plt"
printf 'IN;PA1%0400d,0;' 0 > "$work/oversized.plt"
{ record "=KORVEL RESULTS"; record "=PLOTBLOCKS"; record "=    1,2"; record "="; } \
  > "$work/comma.res"
: > "$work/empty"

# expect CASE CODE PATTERN COMMAND...: the exit code, standard error matching
# the pattern (empty when it is ""), no raw control byte on it, and no output
# after a failure.
expect() {
  case=$1 code=$2 pattern=$3
  shift 3
  TMPDIR="$work/tmp" "$@" > "$work/out" 2> "$work/err"
  got=$?
  [ "$got" -eq "$code" ] || fail "$case: exit code $got, not $code"
  if [ -z "$pattern" ]; then
    [ ! -s "$work/err" ] || { fail "$case: a message"; cat "$work/err"; }
  else
    grep -q -- "$pattern" "$work/err" || { fail "$case: message"; cat "$work/err"; }
  fi
  LC_ALL=C grep -q "$(printf '[\001-\010\016-\037\177]')" "$work/err" &&
    fail "$case: raw control byte in the message"
  [ "$code" -eq 0 ] || [ ! -s "$work/out" ] || fail "$case: output after a failure"
  [ -z "$(ls -A "$work/tmp")" ] || fail "$case: a temporary file stayed"
}
closed_stdout() { "$@" >&-; }
full_stdout() { "$@" > /dev/full; }
through_pipe() {
  tool=$1 file=$2
  shift 2
  cat "$file" | "$tool" /dev/stdin "$@"
}
escaped_name="$(printf 'x\033]2;TITLE\007')"

"$diagram" "$model" --format=dot > "$work/good.dot" || fail "korvel-diagram on its good model"

for tool in "$results" "$hpgl2svg" "$diagram"; do
  name=$(basename "$tool")
  option=
  case $name in
    korvel-results) good=$work/good.res expected=$work/good.csv ;;
    korvel-diagram) good=$model expected=$work/good.dot option=--format=dot ;;
    *) good=$stream expected=$work/good.svg ;;
  esac
  expect "$name folder" 1 "$work: is a folder, not a file" "$tool" "$work"
  expect "$name missing" 1 ': cannot be opened: No such file or directory' "$tool" "$work/none"
  expect "$name read error" 1 'mem: read error: Input/output error' "$tool" /proc/self/mem
  expect "$name escaped name" 1 'x\\x1b\]2;TITLE\\x07: cannot be opened' "$tool" "$escaped_name"
  expect "$name full output" 1 'standard output: No space left on device' full_stdout "$tool" "$good"
  expect "$name closed output" 1 'standard output is closed' closed_stdout "$tool" "$good"
  expect "$name mistyped option" 2 "Try '$name --help'" "$tool" "$good" --bogus
  expect "$name help on full" 1 'standard output: No space left on device' \
    full_stdout "$tool" --help
  expect "$name help" 0 '' "$tool" --help
  grep -q "^Usage: $name FILE" "$work/out" || fail "$name help text"
  expect "$name version" 0 '' "$tool" --version
  [ "$(cat "$work/out")" = "$name $version" ] || fail "$name version text: $(cat "$work/out")"
  # The title is the file's name: the same through a link named as the file.
  ln -sf /dev/stdin "$work/piped/$(basename "$good")"
  expect "$name pipe" 0 '' sh -c 'cat "$1" | "$2" "$3" $4' - "$good" "$tool" \
    "$work/piped/$(basename "$good")" "$option"
  cmp -s "$work/out" "$expected" || fail "$name output through a pipe"
  expect "$name file" 0 '' "$tool" "$good" $option
  cmp -s "$work/out" "$expected" || fail "$name output of a file"
done

expect "results zeros" 1 'record 1 does not end with CR LF' timeout 20 "$results" /dev/zero
expect "results comma" 1 'record 3, column 0 is not blanks' "$results" "$work/comma.res"
expect "results empty" 0 '' "$results" "$work/empty"
[ "$(cat "$work/out")" = time ] || fail "results empty: not the header row alone"
# The plot renders, and refuses what the CSV refuses.
expect "results plot" 0 '' "$results" "$work/good.res" --svg --codepage=mik
rsvg-convert "$work/out" > "$work/plot.png" && [ -s "$work/plot.png" ] ||
  fail "results plot does not render"
expect "results empty plot" 0 '' "$results" --svg "$work/empty"
grep -q '>no output point</text>' "$work/out" || fail "results empty plot: no words"
rsvg-convert "$work/out" > "$work/plot.png" || fail "results empty plot does not render"
expect "results plot refused" 1 'record 3, column 0 is not blanks' \
  "$results" "$work/comma.res" --svg
expect "results plot full output" 1 'standard output: No space left on device' \
  full_stdout "$results" "$work/good.res" --svg
expect "results bad code page" 2 'unknown code page' "$results" "$work/good.res" --codepage=850

# 500 s at DELTA 0.001 with SF:1: thinned to well under 2 MB, its one peak kept.
{
  record "=KORVEL RESULTS"; record "=PLOTBLOCKS"; record "=       0             5"; record "="
  awk 'BEGIN { for (i = 0; i <= 500000; ++i) {
    y = i == 250000 ? 1000 : sin(i / 1000)
    printf "%-14s%-56s\r\n", sprintf("%12.4f", i / 1000), sprintf("%12.5E", y) } }'
} > "$work/long.res"
expect "results long run" 0 '' "$results" "$work/long.res" --svg
size=$(wc -c < "$work/out")
[ "$size" -lt 2000000 ] || fail "results long run: an SVG of $size bytes"
peak=$(sed -n 's/.*y="\([0-9.]*\)" dy="4" text-anchor="end">1000<.*/\1/p' "$work/out")
grep -q "L[0-9.]* $peak " "$work/out" || fail "results long run: the peak at $peak is lost"
rm -f "$work/long.res"
# The model: its file refused as korvel-diagram refuses it; options need --svg.
expect "results model missing" 1 "none.mod: cannot be opened" \
  "$results" "$work/good.res" --svg --model "$work/none.mod"
expect "results model damaged" 1 "good.res: model file damaged, not loaded" \
  "$results" "$work/good.res" --svg --model "$work/good.res"
expect "results model" 0 '' "$results" "$work/good.res" --svg --model "$model" --title 'A <b>'
grep -q '>A &lt;b&gt;</text>' "$work/out" || fail "results model: the title"
expect "results title alone" 2 "needs a value" "$results" "$work/good.res" --svg --title
expect "results title for CSV" 2 "need --svg" "$results" "$work/good.res" --title T
# Two runs overlaid, the legend naming each file; the CSV takes one file, and
# a refused second file is named.
sed 's/       5/       7/' "$work/good.res" > "$work/other.res"
expect "results overlaid" 0 '' "$results" "$work/good.res" "$work/other.res" --svg --model "$model"
for legend in "good.res: block 5" "other.res: block 7"; do
  grep -q ">$work/$legend</text>" "$work/out" || fail "results overlaid: no legend $legend"
done
[ "$(grep -c '<path fill="none" stroke-width="1.5" [^>]* d="M[0-9.]* [0-9.]* L' "$work/out")" -eq 2 ] ||
  fail "results overlaid: not two curves"
expect "results overlaid pdf" 0 '' "$results" "$work/good.res" "$work/other.res" --format=pdf
[ "$(grep -ac '/Type /Page\b' "$work/out")" -eq 1 ] || fail "results overlaid pdf: not one page"
expect "results overlaid refused" 1 'comma.res: not a results file: record 3' \
  "$results" "$work/good.res" "$work/comma.res" --svg
expect "results two for CSV" 2 "the CSV table takes one results file" \
  "$results" "$work/good.res" "$work/other.res"
# The plot as PDF and PNG: the SVG's picture, one page over every pass.
"$results" "$work/good.res" --svg --model "$model" > "$work/plot.svg"
expect "results svg format" 0 '' "$results" "$work/good.res" --format=svg --model "$model"
cmp -s "$work/out" "$work/plot.svg" || fail "results --format=svg differs from --svg"
expect "results pdf" 0 '' "$results" "$work/good.res" --format=pdf --model "$model"
[ "$(head -c 5 "$work/out")" = "%PDF-" ] || fail "results pdf: no PDF"
[ "$(grep -ac '/Type /Page\b' "$work/out")" -eq 1 ] || fail "results pdf: not one page"
grep -aq '/FontFile' "$work/out" || fail "results pdf: no font embedded"
# 800 x 520 CSS pixels: 8.33 x 5.42 inches.
png_size() { od -A n -t u1 -j 16 -N 8 "$work/out" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }'; }
expect "results png" 0 '' "$results" "$work/good.res" --format=png
[ "$(png_size)" = 2500x1625 ] || fail "results png: $(png_size) at 300 dpi"
expect "results png dpi" 0 '' "$results" "$work/good.res" --format=png --dpi=96
[ "$(png_size)" = 800x520 ] || fail "results png: $(png_size) at 96 dpi"
expect "results pdf refused" 1 'record 3, column 0 is not blanks' \
  "$results" "$work/comma.res" --format=pdf
expect "results pdf full output" 1 'standard output: No space left on device' \
  full_stdout "$results" "$work/good.res" --format=pdf
expect "results dpi for SVG" 2 "needs --format=png" "$results" "$work/good.res" --svg --dpi=300
expect "results dpi range" 2 "from 30 to 600" "$results" "$work/good.res" --format=png --dpi=5000
expect "results bad format" 2 "unknown format" "$results" "$work/good.res" --format=jpeg

expect "hpgl2svg zeros" 1 'unknown command "\\x00\\x00" at offset 0' timeout 20 "$hpgl2svg" /dev/zero
expect "hpgl2svg infinite" 1 'beyond the numbers a picture can hold, from command "PA" at offset 322' \
  "$hpgl2svg" "$work/infinite.plt"
expect "hpgl2svg oversized number" 1 'unreadable parameters of command "PA" at offset 3' \
  "$hpgl2svg" "$work/oversized.plt"
expect "hpgl2svg refused pipe" 1 'unreadable' through_pipe "$hpgl2svg" "$work/oversized.plt"

# Memory: the peak resident size (not an address-space limit, which the
# sanitizer build cannot live with) of a large input through a pipe, against
# that of a small one. Reading the whole input in would grow it by more than
# the input's size.
plotter_stream() { printf 'IN;SP1;'; yes 'PD;PU;' | head -n "$1"; }
results_file() {
  record "=KORVEL RESULTS"; record "=PLOTBLOCKS"; record "=       0             5"; record "="
  yes "$(printf '%-70s\r' '   1.0000     -2.500E-03')" | head -n "$1"
}
# peak_kb MAKER LINES TOOL [OPTION]: in KB, or nothing when the tool failed.
peak_kb() {
  "$1" "$2" | /usr/bin/time -f %M -o "$work/peak" "$3" /dev/stdin ${4:-} > /dev/null &&
    tail -n 1 "$work/peak"
}
for row in "plotter_stream 150000 $hpgl2svg" "results_file 25000 $results" \
  "results_file 25000 $results --svg"; do
  # shellcheck disable=SC2086  # one word per field
  set -- $row
  small=$(peak_kb "$1" 100 "$3" "${4:-}")
  large=$(peak_kb "$1" "$2" "$3" "${4:-}")
  if [ -z "$small" ] || [ -z "$large" ]; then
    fail "$(basename "$3") ${4:-}: exit code on a large or small input"
  elif [ $((large - small)) -ge 1024 ]; then
    fail "$(basename "$3") ${4:-}: peak of $large KB on a large input, $small KB on a small one"
  fi
done

# Two large results files overlaid: memory as for two small ones.
small= large=
results_file 100 > "$work/small.res"
results_file 25000 > "$work/large.res"
/usr/bin/time -f %M -o "$work/peak" "$results" "$work/small.res" "$work/small.res" --svg > /dev/null &&
  small=$(tail -n 1 "$work/peak")
/usr/bin/time -f %M -o "$work/peak" "$results" "$work/large.res" "$work/large.res" --svg > /dev/null &&
  large=$(tail -n 1 "$work/peak")
if [ -z "$small" ] || [ -z "$large" ]; then
  fail "results overlaid: exit code on large or small inputs"
elif [ $((large - small)) -ge 1024 ]; then
  fail "results overlaid: peak of $large KB on large inputs, $small KB on small ones"
fi

[ "$failures" -eq 0 ] && echo "ok   converters: failures, pipes, options"
exit $failures

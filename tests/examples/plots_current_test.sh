#!/bin/sh
# The plots of the example lessons in examples/plots/ and the README's are
# what korvel-results draws now from the results file each model gives.
# examples/plots/NAME.keys loads NAME.MOD and runs it with SF into NAME.RES.
# The SVG is our own writer's text, independent of the fonts, so it is
# compared byte for byte.
# Usage: plots_current_test.sh KORVEL KORVEL_RESULTS SOURCE_DIR [--write]
# With --write the SVG files are made again.
set -u
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
korvel=$(absolute "$1")
results=$(absolute "$2")
source=$(cd "$3" && pwd)
write=${4:-}
plots=$source/examples/plots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $1"; failures=$((failures + 1)); }

"$(dirname "$0")/lesson_results.sh" "$korvel" "$source" "$work" || failures=$?
for model in "$source"/examples/*.MOD; do
  name=$(basename "$model" .MOD)
  res=$work/$name.RES
  [ -s "$res" ] || continue
  timeout 30 "$results" "$res" --svg > "$work/$name.svg" ||
    { fail "korvel-results refused $name.RES"; continue; }
  if [ "$write" = --write ]; then
    cp "$work/$name.svg" "$plots/$name.svg"
  elif ! cmp -s "$work/$name.svg" "$plots/$name.svg"; then
    fail "examples/plots/$name.svg is not what korvel-results draws now (remake: $0 KORVEL KORVEL_RESULTS SOURCE_DIR --write)"
  fi
done
# The README's tour shows one of them.
if [ "$write" = --write ]; then
  cp "$plots/PID.svg" "$source/docs/korvel/pid-dead-time-plot.svg"
elif ! cmp -s "$plots/PID.svg" "$source/docs/korvel/pid-dead-time-plot.svg"; then
  fail "docs/korvel/pid-dead-time-plot.svg is not examples/plots/PID.svg"
fi

[ $failures -eq 0 ] && echo "ok   example plots"
exit $failures

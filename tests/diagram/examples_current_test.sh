#!/bin/sh
# The diagrams of the example lessons in examples/diagrams/ and the README's
# are what korvel-diagram draws now. The graph descriptions (DOT) are
# compared; the SVG pictures made from them are not, as their text layout
# depends on the fonts installed.
# Usage: examples_current_test.sh TOOL SOURCE_DIR [--write]
# With --write the DOT and SVG files are made again.
set -u
tool=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
source=$(cd "$2" && pwd)
write=${3:-}
diagrams=$source/examples/diagrams
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

[ "$write" = --write ] && mkdir -p "$diagrams"
for model in "$source"/examples/*.MOD; do
  name=$(basename "$model" .MOD)
  # From inside the folder, so that the title is the file's name alone.
  (cd "$source/examples" && "$tool" "$name.MOD" --format=dot) > "$work/$name.dot" ||
    { echo "FAIL korvel-diagram refused $name.MOD"; failures=$((failures + 1)); continue; }
  if [ "$write" = --write ]; then
    cp "$work/$name.dot" "$diagrams/$name.dot"
    (cd "$source/examples" && "$tool" "$name.MOD") > "$diagrams/$name.svg"
  elif ! cmp -s "$work/$name.dot" "$diagrams/$name.dot"; then
    echo "FAIL examples/diagrams/$name.dot is not what korvel-diagram draws now" \
      "(remake: $0 TOOL SOURCE_DIR --write)"
    failures=$((failures + 1))
  elif [ ! -s "$diagrams/$name.svg" ]; then
    echo "FAIL examples/diagrams/$name.svg is missing"
    failures=$((failures + 1))
  fi
done
# The README's tour shows one of them.
if [ "$write" = --write ]; then
  cp "$diagrams/PID.svg" "$source/docs/korvel/pid-dead-time-diagram.svg"
elif ! cmp -s "$diagrams/PID.svg" "$source/docs/korvel/pid-dead-time-diagram.svg"; then
  echo "FAIL docs/korvel/pid-dead-time-diagram.svg is not examples/diagrams/PID.svg"
  failures=$((failures + 1))
fi

[ $failures -eq 0 ] && echo "ok   example diagrams"
exit $failures

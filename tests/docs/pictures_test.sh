#!/bin/sh
# The pictures in the README and the guides are what the programs draw: each
# tour is run again and every picture compared with the committed one.
# Usage: pictures_test.sh KORVEL PELIRA SOURCE_DIR [--write]
# With --write the committed pictures are replaced by the new ones.
set -u
korvel=$1
pelira=$2
source=$(cd "$3" && pwd)
write=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# compare FOLDER_OF_SNAPSHOTS DOCS_FOLDER NUMBER:NAME...
compare() {
  shots=$1
  docs=$2
  shift 2
  for pair in "$@"; do
    shot="$shots/${pair%%:*}.png"
    picture="$docs/${pair#*:}.png"
    if [ "$write" = --write ]; then
      cp "$shot" "$picture"
    elif ! cmp -s "$shot" "$picture"; then
      echo "FAIL ${picture#"$source"/} is not what the program draws now" \
        "(remake: $0 KORVEL PELIRA SOURCE_DIR --write)"
      failures=$((failures + 1))
    fi
  done
}

# run_korvel SESSION: the session in a folder holding the example models.
run_korvel() {
  rm -rf "$work/korvel" && mkdir "$work/korvel"
  cp "$source"/examples/*.MOD "$work/korvel/"
  (cd "$work/korvel" &&
    "$korvel" --display=none --snapshots=shots < "$source/docs/korvel/$1" > /dev/null) ||
    { echo "FAIL the KORVEL session $1 did not run"; exit 1; }
}
run_korvel first-model.keys
compare "$work/korvel/shots" "$source/docs/korvel" 0001:first-run 0003:second-run-on-the-grid
run_korvel tour.keys
compare "$work/korvel/shots" "$source/docs/korvel" \
  0002:mass-spring-damper 0005:pid-dead-time 0008:gain-sweep

"$pelira" --headless --keys="$source/docs/pelira/tour.keys" --snapshots="$work/pelira" ||
  { echo "FAIL the PELIRA tour did not run"; exit 1; }
compare "$work/pelira" "$source/docs/pelira" \
  0001:title 0002:main-menu 0003:signal-menu 0010:pulse-dialog 0011:signal-and-frequencies \
  0012:transfer-function 0013:output-frequencies 0014:output-signal 0018:noise

[ $failures -eq 0 ] && echo "ok   tour pictures"
exit $failures

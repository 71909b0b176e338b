#!/bin/sh
# Runs each example lesson as examples/plots/NAME.keys says (it loads NAME.MOD
# and runs it with SF into NAME.RES) and leaves WORK/NAME.RES, its heading's
# day fixed so that what is made from it stays the same. Says FAIL for each
# lesson that gave none; the exit code counts them.
# Usage: lesson_results.sh KORVEL SOURCE_DIR WORK
set -u
korvel=$1
source=$2
work=$3
failures=0
fail() { echo "FAIL $1"; failures=$((failures + 1)); }
fixed_date='12  17  26'

for model in "$source"/examples/*.MOD; do
  name=$(basename "$model" .MOD)
  keys=$source/examples/plots/$name.keys
  [ -f "$keys" ] || { fail "examples/plots/$name.keys is missing"; continue; }
  rm -rf "$work/run" && mkdir "$work/run"
  # The lessons' data files too: a DAT block replays one.
  for file in "$source"/examples/*.MOD "$source"/examples/*.RES; do
    [ -f "$file" ] && cp "$file" "$work/run/"
  done
  (cd "$work/run" && timeout 30 "$korvel" --display=none < "$keys" > "$work/$name.out")
  status=$?
  [ $status -eq 0 ] || { fail "$name: korvel exit code $status"; continue; }
  res=$work/run/$name.RES
  [ -s "$res" ] || { fail "$name: the session wrote no $name.RES"; continue; }
  printf '%s' "$fixed_date" | dd of="$res" bs=1 seek=24 conv=notrunc 2>/dev/null
  mv "$res" "$work/$name.RES"
done
rm -rf "$work/run"
exit $failures

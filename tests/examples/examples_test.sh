#!/bin/sh
# Every example keyboard session gives exactly its stored transcript, so the
# examples never fall behind the program. A session NAME.keys types a model
# and saves it: the model file it writes must equal the stored one. A session
# NAME.run.keys loads the stored model files (and data files) and runs them.
# Each runs in an empty folder with no picture window, as a teacher's batch
# run would. The date in listing headings is today's and is not compared.
# Usage: examples_test.sh KORVEL_BINARY EXAMPLES_DIR
# To remake the files of a lesson after an intended change, in an empty folder:
#   korvel --display=none < NAME.keys > NAME.transcript   (and its .MOD file)
set -u
korvel=$1
case "$korvel" in
  */*) korvel=$(cd "$(dirname "$korvel")" && pwd)/$(basename "$korvel") ;;
esac
examples=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
count=0
fail() { echo "FAIL $1"; failures=$((failures + 1)); }
undated() { sed 's/DATE: .*$/DATE: (today)/' "$1"; }

for keys in "$examples"/*.keys; do
  name=$(basename "$keys" .keys)
  expected="$examples/$name.transcript"
  count=$((count + 1))
  [ -f "$expected" ] || { fail "$name: no transcript"; continue; }
  rm -rf "$work/run" && mkdir "$work/run"
  case "$name" in
    *.run) for file in "$examples"/*.MOD "$examples"/*.RES; do
             [ -f "$file" ] && cp "$file" "$work/run/"
           done ;;
  esac
  (cd "$work/run" && timeout 60 "$korvel" --display=none < "$keys" > "$work/$name.out")
  status=$?
  if [ $status -ne 0 ]; then
    fail "$name: exit code $status"; continue
  fi
  undated "$expected" > "$work/expected"
  undated "$work/$name.out" > "$work/actual"
  if ! cmp -s "$work/expected" "$work/actual"; then
    fail "$name: transcript differs"
    diff "$work/expected" "$work/actual" | head -20
    continue
  fi
  case "$name" in
    *.run) ;;
    *) for model in "$work"/run/*.MOD; do
         [ -f "$model" ] || continue
         stored="$examples/$(basename "$model")"
         if [ ! -f "$stored" ]; then
           fail "$name: writes $(basename "$model"), which examples/ lacks"
         elif ! cmp -s "$stored" "$model"; then
           fail "$name: $(basename "$model") differs from the stored model file"
         fi
       done ;;
  esac
  echo "ok   $name"
done
[ $count -gt 0 ] || fail "no examples in $examples"
exit $failures

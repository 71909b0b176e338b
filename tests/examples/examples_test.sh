#!/bin/sh
# Every example keyboard session gives exactly its stored transcript, so the
# examples never fall behind the program. Run in an empty folder, with no
# picture window, as a teacher's batch run would be.
# Usage: examples_test.sh KORVEL_BINARY EXAMPLES_DIR
# To remake a transcript after an intended change:
#   korvel --display=none < NAME.keys > NAME.transcript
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
for keys in "$examples"/*.keys; do
  name=$(basename "$keys" .keys)
  expected="$examples/$name.transcript"
  count=$((count + 1))
  if [ ! -f "$expected" ]; then
    echo "FAIL $name: no transcript"; failures=$((failures + 1)); continue
  fi
  rm -rf "$work/run" && mkdir "$work/run"
  (cd "$work/run" && timeout 60 "$korvel" --display=none < "$keys" > "$work/$name.out")
  status=$?
  if [ $status -ne 0 ]; then
    echo "FAIL $name: exit code $status"; failures=$((failures + 1))
  elif ! cmp -s "$expected" "$work/$name.out"; then
    echo "FAIL $name: transcript differs"
    diff "$expected" "$work/$name.out" | head -20
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
done
[ $count -gt 0 ] || { echo "FAIL no examples in $examples"; exit 1; }
exit $failures

#!/bin/sh
# Model and results files in a real directory: a model typed and saved with
# DF, loaded again with F in a second session, run with SF into a results
# file; the results file converted to CSV, a damaged model file refused;
# temporary files cleaned up at start-up; a lost snapshot.
# Usage: files_end_to_end_test.sh KORVEL_BINARY KORVEL_RESULTS_BINARY
set -u
korvel=$1
results=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
fail() { echo "FAIL $1"; failures=$((failures + 1)); }

printf '%s\n' K 1,CON '2,INT,1,-3' 3,GAI,2 '' 1,1 3,1 '' 0,0,2 2,0,1 '' '' '' 1,2 \
  DF typical.mod A Y | timeout 20 "$korvel" > first.out || fail "first session exit code"
[ "$(wc -c < typical.mod)" -eq 128 ] || fail "typical.mod is not one 128-byte record"
ls -a | grep -q korvel-tmp && fail "a temporary file was left behind"

# The name typed in upper case finds the file saved in lower case.
printf '%s\n' F TYPICAL.MOD SF RUN.RES '' A Y | timeout 20 "$korvel" > second.out ||
  fail "second session exit code"
[ "$(wc -c < RUN.RES)" -eq 504 ] || fail "RUN.RES is not 4 heading and 3 data records"
head -c 72 RUN.RES | grep -q '^=KORVEL RESULTS - DATE:.*MODEL FILE: TYPICAL.MOD' ||
  fail "heading of RUN.RES"

"$results" RUN.RES > run.csv || fail "korvel-results exit code"
printf 'time,block 2,,,\n0.0000,0.0000,,,\n1.0000,1.0000,,,\n2.0000,0.5000000,,,\n' > expected.csv
cmp -s run.csv expected.csv || { fail "CSV differs"; cat run.csv; }
"$results" typical.mod > /dev/null 2> refused.err && fail "a model file converted"
grep -q 'not a results file' refused.err || fail "refusal message"

# A damaged model file: F refuses it and shows the start menu again.
head -c 64 typical.mod > damaged.mod
printf '%s\n' F damaged.mod N A Y | timeout 20 "$korvel" > third.out || fail "third session"
grep -q 'MODEL FILE DAMAGED, NOT LOADED' third.out || fail "damaged file message"

# At start-up the temporary file of a killed save goes; one another session
# holds locked while it writes stays.
: > .korvel-tmp-K1lled.flock
exec 9> .korvel-tmp-Wr1tes.flock
flock -n 9 || fail "cannot lock a temporary file"
printf '%s\n' N A Y | timeout 20 "$korvel" > /dev/null 9>&- || fail "session with temporary files"
[ -e .korvel-tmp-K1lled.flock ] && fail "a killed save's temporary file stayed"
[ -e .korvel-tmp-Wr1tes.flock ] || fail "a temporary file in use was removed"
exec 9>&-
rm -f .korvel-tmp-Wr1tes.flock

# A snapshot that cannot be written (its name is held by a folder) is told,
# the session goes on and ends with exit status 1; no half picture or
# temporary file is left.
mkdir -p pictures/0001.png
printf '%s\n' F typical.mod SD '' GD '' A Y |
  timeout 20 "$korvel" --display=none --snapshots=pictures > fourth.out 2> fourth.err
status=$?
[ "$status" -eq 1 ] || fail "exit status $status after a lost snapshot"
grep -q 'cannot write the snapshot .*0001.png' fourth.err || fail "lost snapshot not told"
head -c 4 pictures/0002.png | grep -q PNG || fail "the next snapshot is missing"
ls -a pictures | grep -q korvel-tmp && fail "a snapshot's temporary file was left behind"
: > plain
for file in typical.mod RUN.RES pictures/0002.png; do
  [ "$(stat -c %a "$file")" = "$(stat -c %a plain)" ] || fail "$file has not the usual mode"
done

 "ok   model and results files in a real directory"
exit $failures

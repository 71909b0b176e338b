#!/bin/sh
# How the program ends with piped input when it cannot end by itself or its
# screen stream goes nowhere: a run that never ends (its time stalls at
# DELTA 1E-8) ended by SIGTERM, SIGINT or SIGHUP leaves the whole transcript
# up to the interruption and ends by that signal, and an SF run so ended
# keeps its results file with the records written so far; a lost standard output is
# said once on standard error and gives exit code 1; a reader that goes away
# ends the program by SIGPIPE. A printer that blocks, fails or loses its
# reader is told once and the session goes on.
# Usage: endings_test.sh KORVEL_BINARY
set -u
korvel=$1
[ -x "$korvel" ] || { echo "FAIL no program at $korvel"; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
fail() { echo "FAIL $1"; failures=$((failures + 1)); }

# Whether an endless run has got going: the transcript shows two numeric
# lines after its start, or (SF, whose screen lines wait in the output buffer)
# its results file, still under its temporary name, holds three records.
numeric_lines() { sed -n '/START OF SIMULATION/,$p' out 2> /dev/null | grep -c '^ *0\.[0-9]* '; }
# shellcheck disable=SC2317  # called through interrupt's third argument
transcript_started() { [ "$(numeric_lines)" -ge 2 ]; }
# shellcheck disable=SC2317
results_started() { [ "$(cat .korvel-tmp-* 2> /dev/null | wc -c)" -ge 216 ]; }

# interrupt INPUT SIGNAL STARTED: runs the session in the background until
# the command STARTED succeeds (5 s at most), sends the signal and sets
# `status` and `pid`; a program still going 5 s after the signal is killed.
# A background job starts with SIGINT ignored, which the program keeps; env
# gives it back its default.
interrupt() {
  env --default-signal=INT "$korvel" < "$1" > out 2> err &
  pid=$!
  i=0
  until $3 || [ $i -ge 50 ]; do
    sleep 0.1; i=$((i + 1))
  done
  $3 || fail "$2: the run did not start"
  kill -s "$2" "$pid"
  (sleep 5; kill -s KILL "$pid") > /dev/null 2>&1 &
  watchdog=$!
  wait "$pid"
  status=$?
  kill "$watchdog" 2> /dev/null
}

for signal in TERM INT HUP; do
  interrupt "$here/endless_run.input" "$signal" transcript_started
  case $signal in TERM) number=15 ;; INT) number=2 ;; HUP) number=1 ;; esac
  expected=$((128 + number))
  if [ "$status" -ne "$expected" ]; then
    fail "SIG$signal: exit status $status, expected $expected"
    continue
  fi
  # Every numeric line reached the transcript whole: it ends after one.
  tail -c 2 out | od -An -c | grep -q '\\r  *\\n' || fail "SIG$signal: transcript cut inside a line"
  [ "$(numeric_lines)" -ge 2 ] || fail "SIG$signal: no numeric lines in the transcript"
  [ -s err ] && fail "SIG$signal: something on standard error: $(cat err)"
  [ $failures -eq 0 ] && echo "ok   SIG$signal ends an endless run with the transcript whole"
done

# The same endless run with SF: the results file stays, in whole records.
sed 's/^SN:30000$/SF:30000\nRESULTS/' "$here/endless_run.input" > results.input
interrupt results.input TERM results_started
[ "$status" -eq 143 ] || fail "SF ended by SIGTERM: exit status $status"
size=$( (wc -c < RESULTS) 2> /dev/null || echo 0)
[ "$size" -gt 144 ] && [ $((size % 72)) -eq 0 ] ||
  fail "SF ended by SIGTERM: results file of $size bytes"
[ $failures -eq 0 ] && echo "ok   SF ended by SIGTERM keeps the records written"

timeout 10 "$korvel" < "$here/help_session.input" > /dev/full 2> err
status=$?
[ "$status" -eq 1 ] || fail "standard output /dev/full: exit status $status"
[ "$(wc -l < err)" -eq 1 ] && grep -q '^korvel: standard output: No space left on device' err ||
  fail "standard output /dev/full: message $(cat err)"

timeout 10 "$korvel" < "$here/help_session.input" >&- 2> err
status=$?
[ "$status" -eq 1 ] || fail "standard output closed: exit status $status"
[ "$(wc -l < err)" -eq 1 ] || fail "standard output closed: message $(cat err)"
[ -e KORVEL.PRN ] && fail "standard output closed: the screen stream went to a file"

{ timeout 10 "$korvel" < "$here/endless_run.input" 2> err; echo $? > status; } | head -c 100 > /dev/null
[ "$(cat status)" -eq 141 ] || fail "reader gone: exit status $(cat status), expected SIGPIPE"

[ $failures -eq 0 ] && echo "ok   lost standard output"

# Printers that block, fail or go away: the session goes on to its end, the
# user is told once on standard error, the screen stream is unchanged.
told() { # path
  [ "$(wc -l < err)" -eq 1 ] &&
    grep -qx "korvel: printer $1: .*; printer output is lost until it works again" err
}
printf 'N\nLP\nF\nDC\nA\nY\n' > printing.input
timeout 10 "$korvel" < printing.input > expected 2> /dev/null
mkfifo fifo
mkdir -p folder
for printer in "$work/fifo" /dev/full "$work/folder" "$work/missing/KORVEL.PRN"; do
  timeout 10 "$korvel" --printer="$printer" < printing.input > out 2> err
  status=$?
  [ "$status" -eq 0 ] || fail "printer $printer: exit status $status"
  told "$printer" || fail "printer $printer: message $(cat err)"
  cmp -s expected out || fail "printer $printer: the screen stream changed"
done

# A reader that leaves after 10 bytes: the help printed fifty times cannot
# fit into the pipe, so a write meets the missing reader.
exec 3<> fifo
timeout 20 head -c 10 <&3 > /dev/null &
reader=$!
exec 3<&-
{ echo N; i=0; while [ $i -lt 50 ]; do echo HP; i=$((i + 1)); done; echo DC; } > many.input
timeout 20 "$korvel" --printer="$work/fifo" < many.input > out 2> err
status=$?
[ "$status" -eq 0 ] || fail "printer reader gone: exit status $status"
told "$work/fifo" && grep -q 'Broken pipe' err || fail "printer reader gone: message $(cat err)"
tail -c 80 out | grep -q 'NOT PRESENT YET' || fail "printer reader gone: the session stopped early"
wait "$reader" || fail "printer reader gone: the reader got no 10 bytes"

[ $failures -eq 0 ] && echo "ok   failing printers"
exit $failures

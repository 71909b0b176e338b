#!/bin/sh
# How the program ends with piped input when it cannot end by itself or its
# screen stream goes nowhere: a run that never ends (its time stalls at
# DELTA 1E-8) ended by SIGTERM, SIGINT or SIGHUP leaves the whole transcript
# up to the interruption and ends by that signal; a lost standard output is
# said once on standard error and gives exit code 1; a reader that goes away
# ends the program by SIGPIPE.
# Usage: endings_test.sh KORVEL_BINARY
set -u
korvel=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
fail() { echo "FAIL $1"; failures=$((failures + 1)); }

# A background job starts with SIGINT ignored, which the program keeps;
# env gives it back its default.
for signal in TERM INT HUP; do
  env --default-signal=INT "$korvel" < "$here/endless_run.input" > out 2> err &
  pid=$!
  i=0
  until grep -q 'START OF SIMULATION' out 2> /dev/null || [ $i -ge 100 ]; do
    sleep 0.1; i=$((i + 1))
  done
  sleep 0.3
  kill -s "$signal" "$pid"
  wait "$pid"
  status=$?
  case $signal in TERM) number=15 ;; INT) number=2 ;; HUP) number=1 ;; esac
  expected=$((128 + number))
  if [ "$status" -ne "$expected" ]; then
    fail "SIG$signal: exit status $status, expected $expected"
    kill -s KILL "$pid" 2> /dev/null
    continue
  fi
  # Every numeric line reached the transcript whole: it ends after one.
  lines=$(sed -n '/START OF SIMULATION/,$p' out | grep -c '^ *0\.[0-9]* ')
  tail -c 2 out | od -An -c | grep -q '\\r  *\\n' || fail "SIG$signal: transcript cut inside a line"
  [ "$lines" -ge 2 ] || fail "SIG$signal: no numeric lines in the transcript"
  [ -s err ] && fail "SIG$signal: something on standard error: $(cat err)"
  [ $failures -eq 0 ] && echo "ok   SIG$signal ends an endless run with the transcript whole"
done

"$korvel" < "$here/help_session.input" > /dev/full 2> err
status=$?
[ "$status" -eq 1 ] || fail "standard output /dev/full: exit status $status"
[ "$(wc -l < err)" -eq 1 ] && grep -q '^korvel: standard output: No space left on device' err ||
  fail "standard output /dev/full: message $(cat err)"

"$korvel" < "$here/help_session.input" >&- 2> err
status=$?
[ "$status" -eq 1 ] || fail "standard output closed: exit status $status"
[ "$(wc -l < err)" -eq 1 ] || fail "standard output closed: message $(cat err)"
[ -e KORVEL.PRN ] && fail "standard output closed: the screen stream went to a file"

{ "$korvel" < "$here/endless_run.input" 2> err; echo $? > status; } | head -c 100 > /dev/null
[ "$(cat status)" -eq 141 ] || fail "reader gone: exit status $(cat status), expected SIGPIPE"

[ $failures -eq 0 ] && echo "ok   lost standard output"
exit $failures

#!/bin/sh
# The plotter on a serial line: a pseudo-terminal pair (socat) stands for the
# serial port and the plotter. The bytes arrive unchanged on a raw line at
# 9600 baud.
# Usage: plotter_pty_smoke_test.sh demo|korvel PROGRAM
#   demo:   the presenter demo, which sends a fixed short stream
#   korvel: the program with a first model and SY1; the bytes on the line must
#           equal those the same session writes to a plotter file
# Exit 77 (skipped): socat missing; with it installed missing plotter bytes fail.
set -u
kind=$1 program=$2
command -v socat > /dev/null || { echo "socat not installed"; exit 77; }
work=$(mktemp -d)
socat_pid="" cat_pid=""
trap '[ -n "$cat_pid" ] && kill "$cat_pid" 2> /dev/null; [ -n "$socat_pid" ] && kill "$socat_pid"; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $1"; failures=$((failures + 1)); }

socat pty,raw,echo=0,link="$work/serial" pty,raw,echo=0,link="$work/plotter" 2> "$work/socat.log" &
socat_pid=$!
i=0
while { [ ! -e "$work/serial" ] || [ ! -e "$work/plotter" ]; } && [ $i -lt 100 ]; do
  sleep 0.1; i=$((i + 1))
done
[ -e "$work/plotter" ] || { echo "FAIL socat made no pseudo-terminals"; cat "$work/socat.log"; exit 1; }
cat "$work/plotter" > "$work/received" &
cat_pid=$!

if [ "$kind" = demo ]; then
  printf '\n\n' | "$program" --display=none --plotter="$work/serial" > /dev/null ||
    fail "demo exit status"
  printf 'IN;SP1;PU0,0;PD3190,1990;PU;\r' > "$work/expected"
else
  printf 'K\n1,CON\n2,INT,1,-3\n3,GAI,2\n\n1,1\n3,1\n\n0,0,10\n2,0,1\n\n\n\n0.1,10\nSY1\n\n\n' > "$work/session"
  (cd "$work" && "$program" --display=none --plotter=expected < session > /dev/null)
  if [ ! -s "$work/expected" ]; then
    echo "FAIL the program sent no plotter bytes to a file"
    exit 1
  fi
  (cd "$work" && "$program" --display=none --plotter="$work/serial" < session > /dev/null) ||
    fail "program exit status"
fi
settings=$(stty -F "$work/serial" -a 2> /dev/null)
# A pseudo-terminal keeps 8 data bits without parity whatever is asked, so
# only the speed, the stop bits and the raw line show here.
for setting in "speed 9600 baud" -cstopb -opost -icanon; do
  echo "$settings" | grep -q -- "$setting" || fail "serial line not set to $setting"
done
i=0
while ! cmp -s "$work/expected" "$work/received" && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
cmp -s "$work/expected" "$work/received" ||
  fail "bytes on the line differ: $(od -c "$work/received" | head -n 3)"

[ $failures -eq 0 ] && echo "ok   plotter ($kind) on a pseudo-terminal pair"
exit $failures

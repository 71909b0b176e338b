#!/bin/sh
# A run that never ends, on a real terminal (tmux): Ctrl-C and SIGTERM during
# the run end the program by that signal with the terminal's settings back.
# Usage: terminal_run_ending_test.sh KORVEL_BINARY   (exit 77: no tmux, skipped)
set -u
korvel=$1
here=$(cd "$(dirname "$0")" && pwd)
command -v tmux > /dev/null || { echo "tmux not installed"; exit 77; }
work=$(mktemp -d)
socket="korvel-run-ending-$$"
tmux_() { tmux -L "$socket" "$@"; }
trap 'tmux_ kill-server 2> /dev/null; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $1"; failures=$((failures + 1)); }

for ending in INT TERM; do
  rm -f "$work/after" "$work/status" "$work/pid"
  cat > "$work/pane.sh" << SCRIPT
trap : INT
cd "$work"
stty -g > before
sh -c 'echo \$\$ > pid; exec "$korvel" --display=none'
echo "\$?" > status
stty -g > after
sleep 60
SCRIPT
  tmux_ -f /dev/null new-session -d -s run -x 100 -y 30 "sh $work/pane.sh" ||
    { echo "tmux cannot start here"; exit 77; }
  # Typed line by line as a user would.
  while IFS= read -r line; do
    tmux_ send-keys -t run -l "$line"
    tmux_ send-keys -t run Enter
    sleep 0.05
  done < "$here/endless_run.input"
  i=0
  until tmux_ capture-pane -p -t run | grep -q 'START OF SIMULATION\|0\.0' || [ $i -ge 100 ]; do
    sleep 0.1; i=$((i + 1))
  done
  sleep 0.5
  if [ "$ending" = INT ]; then
    tmux_ send-keys -t run C-c
    expected=130
  else
    kill -s TERM "$(cat "$work/pid")"
    expected=143
  fi
  i=0
  while [ ! -s "$work/after" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
  if [ ! -s "$work/after" ]; then
    fail "SIG$ending: the run did not end"
    kill -s KILL "$(cat "$work/pid")" 2> /dev/null
  else
    [ "$(cat "$work/status")" = "$expected" ] ||
      fail "SIG$ending: exit status $(cat "$work/status"), expected $expected"
    cmp -s "$work/before" "$work/after" || fail "SIG$ending: terminal settings not restored"
  fi
  tmux_ kill-server 2> /dev/null
done

[ $failures -eq 0 ] && echo "ok   Ctrl-C and SIGTERM end a run on a terminal"
exit $failures

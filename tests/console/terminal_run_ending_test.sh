#!/bin/sh
# A run that never ends, on a real terminal (tmux): Ctrl-C and SIGTERM during
# the run end the program by that signal with the terminal's settings back.
# Usage: terminal_run_ending_test.sh KORVEL_BINARY   (exit 77: no tmux, skipped)
set -u
korvel=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/tmux_pane.sh"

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
  new_pane "$work/pane.sh" 100 30
  # Typed line by line as a user would.
  while IFS= read -r line; do
    tmux_ send-keys -t pane -l "$line"
    tmux_ send-keys -t pane Enter
    sleep 0.05
  done < "$here/endless_run.input"
  i=0
  until tmux_ capture-pane -p -t pane | grep -q 'START OF SIMULATION\|0\.0' || [ $i -ge 100 ]; do
    sleep 0.1; i=$((i + 1))
  done
  sleep 0.5
  if [ "$ending" = INT ]; then
    tmux_ send-keys -t pane C-c
    expected=130
  else
    kill -s TERM "$(cat "$work/pid")"
    expected=143
  fi
  ended_by "SIG$ending" "$expected" || kill -s KILL "$(cat "$work/pid")" 2> /dev/null
  tmux_ kill-server 2> /dev/null
done

[ $failures -eq 0 ] && echo "ok   Ctrl-C and SIGTERM end a run on a terminal"
exit $failures

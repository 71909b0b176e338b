# shellcheck shell=sh
# What the tests that drive a program in a real terminal (a tmux pane) share.
# Source it after `set -u`; skips the test (exit 77) when tmux is missing and
# fails it when tmux is there but cannot start.
#   work                 an empty folder, removed at the end
#   at_end               commands run at the end too (helpers the test started)
#   fail TEXT            counts a failure in $failures and shows the pane
#   new_pane SCRIPT W H  a fresh tmux server whose one pane "pane" runs sh SCRIPT
#   tmux_ ARGS           tmux on the present server
#   type_line TEXT, wait_for_file FILE [TENTHS], wait_for_text TEXT,
#   prompts, wait_for_prompt_after COUNT, ended_by SIGNAL STATUS,
#   type_first_model

command -v tmux > /dev/null || { echo "tmux not installed"; exit 77; }
work=$(mktemp -d)
at_end=:
pane_starts=0
pane_socket="korvel-test-$$-0"
tmux_() { tmux -L "$pane_socket" "$@"; }
trap 'tmux_ kill-server 2> /dev/null; eval "$at_end"; rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL $1"
  tmux_ capture-pane -p -t pane 2> /dev/null | sed '/^$/d; s/^/  | /'
  failures=$((failures + 1))
}

# A fresh server each time: one that is still going away refuses sessions.
new_pane() {  # $1: pane script, $2 x $3: size in cells
  tmux_ kill-server 2> /dev/null
  pane_starts=$((pane_starts + 1))
  pane_socket="korvel-test-$$-$pane_starts"
  tmux_ -f /dev/null new-session -d -s pane -x "$2" -y "$3" "sh $1" ||
    { echo "FAIL tmux cannot start here (no pseudo-terminals?)"; exit 1; }
}
type_line() { tmux_ send-keys -t pane -l "$1"; tmux_ send-keys -t pane Enter; sleep 0.1; }
wait_for_file() {  # $1: file, $2: most tenths of a second to wait (10 s)
  i=0
  while [ ! -s "$1" ] && [ $i -lt "${2:-100}" ]; do sleep 0.1; i=$((i + 1)); done
  [ -s "$1" ]
}
wait_for_text() {  # $1: a fixed string the pane shows within 10 s
  i=0
  while [ $i -lt 100 ]; do
    tmux_ capture-pane -p -t pane | grep -qF -- "$1" && return 0
    sleep 0.1; i=$((i + 1))
  done
  return 1
}
# Prompts shown so far, and waiting for one more.
prompts() { tmux_ capture-pane -p -S - -t pane | grep -cF 'GIVE COMMAND(H=HELP):'; }
wait_for_prompt_after() {  # $1: prompts before
  i=0
  while [ $i -lt 100 ]; do
    [ "$(prompts)" -gt "$1" ] && return 0
    sleep 0.1; i=$((i + 1))
  done
  return 1
}
# The program ended by a signal with the terminal's settings as before. The
# pane script writes $work/before (stty -g), the program's exit status to
# $work/status and then $work/after.
ended_by() {  # $1: what ended it, $2: the exit status expected
  if ! wait_for_file "$work/after"; then
    fail "program did not end on $1"
    return 1
  fi
  [ "$(cat "$work/status")" = "$2" ] || fail "exit status after $1: $(cat "$work/status")"
  cmp -s "$work/before" "$work/after" || fail "terminal settings not restored after $1"
}

# At the start menu, types the README's first model (a constant into an
# integrator with a gain in the loop), its plot and its timing.
type_first_model() {
  wait_for_text 'N = TO CONTINUE' || { fail "start menu not shown"; exit 1; }
  for line in K 1,CON 2,INT,1,-3 3,GAI,2 "" 1,1 3,1 "" 0,0,10 2,0,1 "" "" "" 0.1,10; do
    type_line "$line"
  done
  wait_for_text 'GIVE COMMAND(H=HELP):' || fail "no prompt after the model"
}

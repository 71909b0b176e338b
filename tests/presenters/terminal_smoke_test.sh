#!/bin/sh
# The terminal presenter under tmux: the half-block picture on the alternate
# screen matches the saved snapshot cell for cell (24-bit and 256 colours),
# the blank stops a run while the picture is shown and a resized terminal
# gets the picture again (demo), and the normal screen comes back after
# RETURN and after Ctrl-C.
# Usage: terminal_smoke_test.sh demo|korvel PROGRAM PICTURE_CHECK
#   demo:   the presenter demo (a fixed test picture)
#   korvel: the program itself with a first model, SD and GD
# Exit 77 (skipped): tmux missing, or the program saves no pictures yet.
set -u
kind=$1 program=$2 check=$3
command -v tmux > /dev/null || { echo "tmux not installed"; exit 77; }
work=$(mktemp -d)
starts=0
socket="korvel-picture-$$-$starts"
tmux_() { tmux -L "$socket" "$@"; }
trap 'tmux_ kill-server 2> /dev/null; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $1"; failures=$((failures + 1)); }

# Starts the program in a pane of exactly one cell per two picture points.
start() {  # $1: COLORTERM value, $2: snapshot folder
  rm -f "$work/status" "$work/before" "$work/after"
  cat > "$work/pane.sh" << SCRIPT
trap : INT
cd "$work"
stty -g > before
COLORTERM=$1 "$program" --display=terminal --snapshots="$2"
echo "\$?" > status
stty -g > after
sleep 60
SCRIPT
  # A fresh server each time: one that is still going away refuses sessions.
  tmux_ kill-server 2> /dev/null
  starts=$((starts + 1))
  socket="korvel-picture-$$-$starts"
  tmux_ -f /dev/null new-session -d -s smoke -x 320 -y 100 "sh $work/pane.sh" ||
    { echo "tmux cannot start here (no pseudo-terminals?)"; exit 77; }
}
wait_for_file() {
  i=0
  while [ ! -s "$1" ] && [ $i -lt "${2:-100}" ]; do sleep 0.1; i=$((i + 1)); done
  [ -s "$1" ]
}
wait_for_text() {
  i=0
  while [ $i -lt 100 ]; do
    tmux_ capture-pane -p -t smoke | grep -qF -- "$1" && return 0
    sleep 0.1; i=$((i + 1))
  done
  return 1
}
alternate() { tmux_ display-message -p -t smoke '#{alternate_on}'; }
# Prompts shown so far, and waiting for one more.
prompts() { tmux_ capture-pane -p -S - -t smoke | grep -cF 'GIVE COMMAND(H=HELP):'; }
wait_for_prompt_after() {  # $1: prompts before
  i=0
  while [ $i -lt 100 ]; do
    [ "$(prompts)" -gt "$1" ] && return 0
    sleep 0.1; i=$((i + 1))
  done
  return 1
}
type_line() { tmux_ send-keys -t smoke -l "$1"; tmux_ send-keys -t smoke Enter; sleep 0.1; }

# The picture on screen against the snapshot just saved.
compare() {  # $1: snapshot, $2: what is compared
  sleep 0.5  # the presenter settles before the wait for RETURN
  [ "$(alternate)" = 1 ] || fail "$2: picture not on the alternate screen"
  tmux_ capture-pane -p -e -t smoke > "$work/capture"
  "$check" terminal "$1" "$work/capture" || fail "$2: terminal picture differs from the snapshot"
}
normal_screen_back() {  # $1: what ended the picture
  [ "$(alternate)" = 0 ] || fail "alternate screen still on after $1"
  tmux_ capture-pane -p -t smoke | grep -q "$(printf '\342\226\200')" &&
    fail "half blocks left on the normal screen after $1"
}
ended_by_ctrl_c() {
  tmux_ send-keys -t smoke C-c
  if ! wait_for_file "$work/after"; then
    fail "program did not end on Ctrl-C"
    return
  fi
  [ "$(cat "$work/status")" = 130 ] || fail "exit status after Ctrl-C: $(cat "$work/status")"
  cmp -s "$work/before" "$work/after" || fail "terminal settings not restored after Ctrl-C"
  sleep 0.2
  normal_screen_back Ctrl-C
}

if [ "$kind" = demo ]; then
  for colours in truecolor 256; do
    start "$colours" "$work/$colours"
    wait_for_file "$work/$colours/0001.png" || { fail "no snapshot ($colours)"; continue; }
    compare "$work/$colours/0001.png" "demo picture ($colours)"
    tmux_ send-keys -t smoke Space
    sleep 0.2
    # Smaller and back while the program waits: the picture is drawn again.
    tmux_ resize-window -t smoke -x 200 -y 60
    sleep 0.3
    tmux_ resize-window -t smoke -x 320 -y 100
    compare "$work/$colours/0001.png" "demo picture after resizing ($colours)"
    tmux_ send-keys -t smoke Enter
    wait_for_text "BACK IN TEXT MODE" || fail "no text after RETURN ($colours)"
    wait_for_text "RUN INTERRUPTED" || fail "the blank did not stop the run ($colours)"
    normal_screen_back "RETURN"
    tmux_ capture-pane -p -t smoke | grep -q "PICTURE DEMO" ||
      fail "text before the picture lost ($colours)"
    tmux_ send-keys -t smoke Enter
    wait_for_file "$work/status" || fail "demo did not end ($colours)"
  done
  start truecolor "$work/interrupted"
  wait_for_file "$work/interrupted/0001.png" || fail "no snapshot before Ctrl-C"
  sleep 0.3
  ended_by_ctrl_c
else
  prompt='GIVE COMMAND(H=HELP):'
  start truecolor "$work/pictures"
  wait_for_text 'N = TO CONTINUE' || { fail "start menu not shown"; exit 1; }
  for line in K 1,CON 2,INT,1,-3 3,GAI,2 "" 1,1 3,1 "" 0,0,10 2,0,1 "" "" "" 0.1,10; do
    type_line "$line"
  done
  wait_for_text "$prompt" || fail "no prompt after the model"
  type_line SD
  if ! wait_for_file "$work/pictures/0001.png" 50; then
    echo "the program saves no pictures yet: skipped"
    exit 77
  fi
  compare "$work/pictures/0001.png" "SD"
  before=$(prompts)
  tmux_ send-keys -t smoke Enter
  wait_for_prompt_after "$before" || fail "no prompt after RETURN"
  normal_screen_back "RETURN"
  type_line GD
  wait_for_file "$work/pictures/0002.png" || fail "GD saved no picture"
  compare "$work/pictures/0002.png" "GD"
  before=$(prompts)
  tmux_ send-keys -t smoke Enter
  wait_for_prompt_after "$before" || fail "no prompt after GD"
  type_line SD
  wait_for_file "$work/pictures/0003.png" || fail "second SD saved no picture"
  ended_by_ctrl_c
fi

[ $failures -eq 0 ] && echo "ok   terminal presenter ($kind) under tmux"
exit $failures

#!/bin/sh
# The terminal presenter under tmux: the half-block picture on the alternate
# screen matches the saved snapshot cell for cell (24-bit and 256 colours),
# the blank stops a run while the picture is shown and a resized terminal
# gets the picture again (demo), and the normal screen comes back after
# RETURN and after Ctrl-C.
# Usage: terminal_smoke_test.sh demo|korvel PROGRAM PICTURE_CHECK
#   demo:   the presenter demo (a fixed test picture)
#   korvel: the program itself with a first model, SD and GD
# Exit 77 (skipped): tmux missing; with it installed a missing picture fails.
set -u
kind=$1 program=$2 check=$3
. "$(dirname "$0")/../support/tmux_pane.sh"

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
  new_pane "$work/pane.sh" 320 100
}
alternate() { tmux_ display-message -p -t pane '#{alternate_on}'; }

# The picture on screen against the snapshot just saved.
compare() {  # $1: snapshot, $2: what is compared
  sleep 0.5  # the presenter settles before the wait for RETURN
  [ "$(alternate)" = 1 ] || fail "$2: picture not on the alternate screen"
  tmux_ capture-pane -p -e -t pane > "$work/capture"
  "$check" terminal "$1" "$work/capture" || fail "$2: terminal picture differs from the snapshot"
}
normal_screen_back() {  # $1: what ended the picture
  [ "$(alternate)" = 0 ] || fail "alternate screen still on after $1"
  tmux_ capture-pane -p -t pane | grep -q "$(printf '\342\226\200')" &&
    fail "half blocks left on the normal screen after $1"
}
ended_by_ctrl_c() {
  tmux_ send-keys -t pane C-c
  ended_by Ctrl-C 130 || return
  sleep 0.2
  normal_screen_back Ctrl-C
}

if [ "$kind" = demo ]; then
  for colours in truecolor 256; do
    start "$colours" "$work/$colours"
    wait_for_file "$work/$colours/0001.png" || { fail "no snapshot ($colours)"; continue; }
    compare "$work/$colours/0001.png" "demo picture ($colours)"
    tmux_ send-keys -t pane Space
    sleep 0.2
    # Smaller and back while the program waits: the picture is drawn again.
    tmux_ resize-window -t pane -x 200 -y 60
    sleep 0.3
    tmux_ resize-window -t pane -x 320 -y 100
    compare "$work/$colours/0001.png" "demo picture after resizing ($colours)"
    tmux_ send-keys -t pane Enter
    wait_for_text "BACK IN TEXT MODE" || fail "no text after RETURN ($colours)"
    wait_for_text "RUN INTERRUPTED" || fail "the blank did not stop the run ($colours)"
    normal_screen_back "RETURN"
    tmux_ capture-pane -p -t pane | grep -q "PICTURE DEMO" ||
      fail "text before the picture lost ($colours)"
    tmux_ send-keys -t pane Enter
    wait_for_file "$work/status" || fail "demo did not end ($colours)"
  done
  start truecolor "$work/interrupted"
  wait_for_file "$work/interrupted/0001.png" || fail "no snapshot before Ctrl-C"
  sleep 0.3
  ended_by_ctrl_c
else
  start truecolor "$work/pictures"
  type_first_model
  type_line SD
  if ! wait_for_file "$work/pictures/0001.png" 50; then
    echo "FAIL SD saved no picture"
    exit 1
  fi
  compare "$work/pictures/0001.png" "SD"
  before=$(prompts)
  tmux_ send-keys -t pane Enter
  wait_for_prompt_after "$before" || fail "no prompt after RETURN"
  normal_screen_back "RETURN"
  type_line GD
  wait_for_file "$work/pictures/0002.png" || fail "GD saved no picture"
  compare "$work/pictures/0002.png" "GD"
  before=$(prompts)
  tmux_ send-keys -t pane Enter
  wait_for_prompt_after "$before" || fail "no prompt after GD"
  type_line SD
  wait_for_file "$work/pictures/0003.png" || fail "second SD saved no picture"
  ended_by_ctrl_c
fi

[ $failures -eq 0 ] && echo "ok   terminal presenter ($kind) under tmux"
exit $failures

#!/bin/sh
# The window presenter on a virtual X display (Xvfb): the window shows the
# saved snapshot enlarged by a whole factor, RETURN sent to the window ends
# the wait for RETURN as the terminal's RETURN does, the blank sent to the
# window stops a run (demo, and a run of the program whose picture no longer
# changes), and the window hides in text mode. The program runs in a
# terminal (tmux), as on a desktop.
# Usage: window_smoke_test.sh demo|korvel PROGRAM PICTURE_CHECK
# Exit 77 (skipped): Xvfb, xdotool, xwd or tmux missing; with them installed
# a display that does not start or a missing picture fails.
set -u
kind=$1 program=$2 check=$3
for tool in Xvfb xdotool xwd; do
  command -v $tool > /dev/null || { echo "$tool not installed"; exit 77; }
done
. "$(dirname "$0")/../support/tmux_pane.sh"
xvfb_pid=""
at_end='[ -n "$xvfb_pid" ] && kill "$xvfb_pid"'

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfb_pid=$!
i=0
while [ ! -s "$work/display" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
[ -s "$work/display" ] || { echo "FAIL Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
DISPLAY=":$(cat "$work/display")"
export DISPLAY

# The display libraries keep a few allocations to the end, which a
# leak-checking build must not count; every other test checks the program's.
asan_options="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
cat > "$work/pane.sh" << SCRIPT
cd "$work"
ASAN_OPTIONS="$asan_options" DISPLAY=$DISPLAY "$program" --display=window --snapshots="$work/pictures"
echo "\$?" > status
sleep 60
SCRIPT
new_pane "$work/pane.sh" 100 30
shown_window() { xdotool search --onlyvisible --name '^KORVEL$' 2> /dev/null | head -n 1; }

# The window against the snapshot just saved, then RETURN in the window.
compare_and_return() {  # $1: snapshot, $2: what is compared, $3: text after RETURN or "prompt"
  sleep 0.5
  window=$(shown_window)
  if [ -z "$window" ]; then
    fail "$2: no window shown"
    return
  fi
  xwd -silent -id "$window" > "$work/screen.xwd" || fail "$2: no screenshot"
  "$check" window "$1" "$work/screen.xwd" || fail "$2: window differs from the snapshot"
  before=$(prompts)
  xdotool key --window "$window" Return
  # xdotool may release the key towards a window that is gone by then, and
  # the display would repeat it into the next picture: release it for sure.
  xdotool keyup Return
  if [ "$3" = prompt ]; then
    wait_for_prompt_after "$before" || fail "$2: RETURN in the window did not end the wait"
  else
    wait_for_text "$3" || fail "$2: RETURN in the window did not end the wait"
  fi
  sleep 0.3
  [ -z "$(shown_window)" ] || fail "$2: window still shown in text mode"
}

if [ "$kind" = demo ]; then
  wait_for_file "$work/pictures/0001.png" || fail "no snapshot"
  xdotool key --window "$(shown_window)" space
  xdotool keyup space
  compare_and_return "$work/pictures/0001.png" "demo picture" "BACK IN TEXT MODE"
  wait_for_text "RUN INTERRUPTED" || fail "the blank in the window did not stop the run"
  tmux_ send-keys -t pane Enter
  wait_for_file "$work/status" || fail "demo did not end"
  [ "$(cat "$work/status" 2> /dev/null)" = 0 ] || fail "demo exit status"
else
  type_first_model
  type_line SD
  if ! wait_for_file "$work/pictures/0001.png" 50; then
    echo "FAIL SD saved no picture"
    exit 1
  fi
  compare_and_return "$work/pictures/0001.png" "SD" prompt
  type_line GD
  wait_for_file "$work/pictures/0002.png" || fail "GD saved no picture"
  compare_and_return "$work/pictures/0002.png" "GD" prompt
  # A run whose curve has left the X range (and whose time stalls at 256)
  # no longer changes the picture; the blank in the window still stops it.
  for line in CT 0.00001,1000 CL SD; do type_line "$line"; done
  i=0
  while [ -z "$(shown_window)" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
  sleep 1.5  # the curve runs out of the X range in well under a second
  xdotool key --window "$(shown_window)" space
  xdotool keyup space
  # CL saved the cleared picture as 0003.png; the stopped run saves 0004.png.
  wait_for_file "$work/pictures/0004.png" || fail "the blank in the window did not stop the run"
  compare_and_return "$work/pictures/0004.png" "stopped run" prompt
fi

[ $failures -eq 0 ] && echo "ok   window presenter ($kind) under Xvfb"
exit $failures

#!/bin/sh
# The terminal console in a real terminal (tmux): echo, backspace, the refused
# eighth character, RETURN back to column 0 without a new line, keys outside
# ASCII, backspace across the wrap at column 80, and sane terminal settings
# and the shell's prompt on a new line after Ctrl-C.
# Usage: tmux_smoke_test.sh KORVEL_BINARY    (exit 77: tmux missing, skipped)
set -u
korvel=$1
. "$(dirname "$0")/../support/tmux_pane.sh"

# The pane's shell survives Ctrl-C to record what the terminal looks like after.
cat > "$work/pane.sh" << SCRIPT
trap : INT
cd "$work"
stty -g > before
"$korvel"
echo "\$?" > status
stty -g > after
printf 'SHELL>'
sleep 60
SCRIPT
new_pane "$work/pane.sh" 100 30

cursor_x() { tmux_ display-message -p -t pane '#{cursor_x}'; }
last_line() { tmux_ capture-pane -p -t pane | grep -v '^$' | tail -n 1; }

prompt='GIVE COMMAND(H=HELP): '
wait_for_text 'N = TO CONTINUE' || fail "start menu not shown"
tmux_ send-keys -t pane N Enter
wait_for_text "GIVE COMMAND(H=HELP):" || fail "prompt not shown"

tmux_ send-keys -t pane -l ABCDEFGH
wait_for_text "${prompt}ABCDEFG" || fail "typed characters not echoed"
sleep 0.3
[ "$(last_line)" = "${prompt}ABCDEFG" ] || fail "eighth character was taken"
[ "$(cursor_x)" = 29 ] || fail "cursor not after the seventh character"

tmux_ send-keys -t pane BSpace BSpace
sleep 0.3
[ "$(last_line)" = "${prompt}ABCDE" ] || fail "backspace did not remove two characters"
[ "$(cursor_x)" = 27 ] || fail "cursor not after the fifth character"

tmux_ send-keys -t pane Enter
wait_for_text 'ILLEGAL COMMAND, TRY AGAIN' || fail "command not answered"
# RETURN only returns to column 0; the message's own CR LF then gives one new
# line, so no empty line lies between the typed line and the message.
tmux_ capture-pane -p -t pane | grep -A1 -F "${prompt}ABCDE" | tail -n 1 |
  grep -qx 'ILLEGAL COMMAND, TRY AGAIN' || fail "RETURN echoed more than a carriage return"

# A UTF-8 key in code page 437 is one stored character; one the page lacks
# is refused; one backspace removes the whole character.
tmux_ send-keys -t pane -l 'é'
tmux_ send-keys -t pane -l 'Ж'
sleep 0.3
[ "$(last_line)" = "${prompt}é" ] || fail "é not shown as one character, or Ж taken"
[ "$(cursor_x)" = 23 ] || fail "cursor not after one character"
tmux_ send-keys -t pane BSpace
sleep 0.3
[ "$(cursor_x)" = 22 ] || fail "backspace did not remove the whole character"
tmux_ send-keys -t pane Enter
wait_for_text 'ILLEGAL COMMAND' || fail "empty command not answered"

# After the structure prompt ": " the 78th character of a line fills column
# 80 and the next one starts a row; two backspaces go back onto the row above.
tmux_ send-keys -t pane C S Enter
wait_for_text 'OR TYPE H FOR HELP ON SUB-COMMANDS' || fail "structure phase not entered"
sleep 0.3
long=$(printf '%077d' 0 | tr 0 x)
tmux_ send-keys -t pane -l "${long}12"
sleep 0.3
[ "$(last_line)" = "2" ] || fail "the line did not wrap at column 80"
tmux_ send-keys -t pane BSpace BSpace
sleep 0.3
[ "$(cursor_x)" = 79 ] || fail "backspace did not move to the end of the row above"
[ "$(last_line)" = ": $long" ] || fail "the last character of the row above not erased"
tmux_ send-keys -t pane -l 7
sleep 0.3
[ "$(last_line)" = ": ${long}7" ] || fail "the next character not in column 80"
tmux_ send-keys -t pane Enter
wait_for_text 'ERROR, TRY AGAIN' || fail "the long line not answered"
tmux_ send-keys -t pane E Enter
wait_for_text "GIVE COMMAND(H=HELP):" || fail "structure phase not left"
sleep 0.3

tmux_ send-keys -t pane C-c
if ended_by Ctrl-C 130; then
  wait_for_text 'SHELL>' || fail "shell output missing"
  tmux_ capture-pane -p -t pane | grep -qx 'SHELL>' || fail "shell prompt not on a line of its own"
fi

[ $failures -eq 0 ] && echo "ok   terminal console under tmux"
exit $failures

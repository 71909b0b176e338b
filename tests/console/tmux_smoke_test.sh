#!/bin/sh
# The terminal console in a real terminal (tmux): echo, backspace, the refused
# eighth character, RETURN back to column 0 without a new line, keys outside
# ASCII, backspace across the wrap at column 80, and sane terminal settings
# and the shell's prompt on a new line after Ctrl-C.
# Usage: tmux_smoke_test.sh KORVEL_BINARY    (exit 77: tmux missing, skipped)
set -u
korvel=$1
command -v tmux > /dev/null || { echo "tmux not installed"; exit 77; }
work=$(mktemp -d)
socket="korvel-smoke-$$"
tmux_() { tmux -L "$socket" "$@"; }
trap 'tmux_ kill-server 2> /dev/null; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $1"; tmux_ capture-pane -p -t smoke | sed 's/^/  | /'; failures=$((failures + 1)); }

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
tmux_ -f /dev/null new-session -d -s smoke -x 100 -y 30 "sh $work/pane.sh" ||
  { echo "tmux cannot start here (no pseudo-terminals?)"; exit 77; }

# Waits until the pane shows the text (a fixed string), at most 10 s.
wait_for() {
  i=0
  while [ $i -lt 100 ]; do
    tmux_ capture-pane -p -t smoke | grep -qF -- "$1" && return 0
    sleep 0.1; i=$((i + 1))
  done
  return 1
}
cursor_x() { tmux_ display-message -p -t smoke '#{cursor_x}'; }
last_line() { tmux_ capture-pane -p -t smoke | grep -v '^$' | tail -n 1; }

prompt='GIVE COMMAND(H=HELP): '
wait_for 'N = TO CONTINUE' || fail "start menu not shown"
tmux_ send-keys -t smoke N Enter
wait_for "GIVE COMMAND(H=HELP):" || fail "prompt not shown"

tmux_ send-keys -t smoke -l ABCDEFGH
wait_for "${prompt}ABCDEFG" || fail "typed characters not echoed"
sleep 0.3
[ "$(last_line)" = "${prompt}ABCDEFG" ] || fail "eighth character was taken"
[ "$(cursor_x)" = 29 ] || fail "cursor not after the seventh character"

tmux_ send-keys -t smoke BSpace BSpace
sleep 0.3
[ "$(last_line)" = "${prompt}ABCDE" ] || fail "backspace did not remove two characters"
[ "$(cursor_x)" = 27 ] || fail "cursor not after the fifth character"

tmux_ send-keys -t smoke Enter
wait_for 'ILLEGAL COMMAND, TRY AGAIN' || fail "command not answered"
# RETURN only returns to column 0; the message's own CR LF then gives one new
# line, so no empty line lies between the typed line and the message.
tmux_ capture-pane -p -t smoke | grep -A1 -F "${prompt}ABCDE" | tail -n 1 |
  grep -qx 'ILLEGAL COMMAND, TRY AGAIN' || fail "RETURN echoed more than a carriage return"

# A UTF-8 key in code page 437 is one stored character; one the page lacks
# is refused; one backspace removes the whole character.
tmux_ send-keys -t smoke -l 'é'
tmux_ send-keys -t smoke -l 'Ж'
sleep 0.3
[ "$(last_line)" = "${prompt}é" ] || fail "é not shown as one character, or Ж taken"
[ "$(cursor_x)" = 23 ] || fail "cursor not after one character"
tmux_ send-keys -t smoke BSpace
sleep 0.3
[ "$(cursor_x)" = 22 ] || fail "backspace did not remove the whole character"
tmux_ send-keys -t smoke Enter
wait_for 'ILLEGAL COMMAND' || fail "empty command not answered"

# After the structure prompt ": " the 78th character of a line fills column
# 80 and the next one starts a row; two backspaces go back onto the row above.
tmux_ send-keys -t smoke C S Enter
wait_for 'OR TYPE H FOR HELP ON SUB-COMMANDS' || fail "structure phase not entered"
sleep 0.3
long=$(printf '%077d' 0 | tr 0 x)
tmux_ send-keys -t smoke -l "${long}12"
sleep 0.3
[ "$(last_line)" = "2" ] || fail "the line did not wrap at column 80"
tmux_ send-keys -t smoke BSpace BSpace
sleep 0.3
[ "$(cursor_x)" = 79 ] || fail "backspace did not move to the end of the row above"
[ "$(last_line)" = ": $long" ] || fail "the last character of the row above not erased"
tmux_ send-keys -t smoke -l 7
sleep 0.3
[ "$(last_line)" = ": ${long}7" ] || fail "the next character not in column 80"
tmux_ send-keys -t smoke Enter
wait_for 'ERROR, TRY AGAIN' || fail "the long line not answered"
tmux_ send-keys -t smoke E Enter
wait_for "GIVE COMMAND(H=HELP):" || fail "structure phase not left"
sleep 0.3

tmux_ send-keys -t smoke C-c
i=0
while [ ! -s "$work/after" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
if [ ! -s "$work/after" ]; then
  fail "program did not end on Ctrl-C"
else
  [ "$(cat "$work/status")" = 130 ] || fail "exit status after Ctrl-C: $(cat "$work/status")"
  cmp -s "$work/before" "$work/after" || fail "terminal settings not restored after Ctrl-C"
  wait_for 'SHELL>' || fail "shell output missing"
  tmux_ capture-pane -p -t smoke | grep -qx 'SHELL>' || fail "shell prompt not on a line of its own"
fi

[ $failures -eq 0 ] && echo "ok   terminal console under tmux"
exit $failures

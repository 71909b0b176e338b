#!/bin/sh
# The piped console end to end: a keyboard script on standard input gives
# exactly the expected transcript on standard output and exit code 0, with
# LF or CR LF line ends, and also when the input simply ends.
# Usage: transcript_test.sh KORVEL_BINARY
set -u
korvel=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0

check() { # name expected-file actual-file status
  if [ "$4" -ne 0 ]; then
    echo "FAIL $1: exit code $4"; failures=$((failures + 1)); return
  fi
  if ! cmp -s "$2" "$3"; then
    echo "FAIL $1: transcript differs"
    od -c "$3" > actual.od; od -c "$2" > expected.od
    diff expected.od actual.od | head -20
    failures=$((failures + 1)); return
  fi
  echo "ok   $1"
}

timeout 20 "$korvel" < "$here/help_session.input" > out1
check "help session" "$here/help_session.expected" out1 $?

sed 's/$/\r/' "$here/help_session.input" > crlf.input
timeout 20 "$korvel" < crlf.input > out2
check "CR LF line ends" "$here/help_session.expected" out2 $?

# Without "A" and "Y" the input ends at the prompt after the help.
head -n 4 "$here/help_session.input" > short.input
expected_length=$(($(wc -c < "$here/help_session.expected") - 39))
head -c "$expected_length" "$here/help_session.expected" > short.expected
timeout 20 "$korvel" < short.input > out3
check "end of input" short.expected out3 $?

# No input at all: start-up and the menu, then a clean end.
timeout 20 "$korvel" < /dev/null > out4
head -c 192 "$here/help_session.expected" > menu.expected
check "empty input" menu.expected out4 $?

if [ -e KORVEL.PRN ]; then echo "FAIL nothing printed, yet KORVEL.PRN exists"; failures=$((failures + 1)); fi
exit $failures

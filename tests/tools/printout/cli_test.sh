#!/bin/sh
# korvel-printout as a program: PDF and PNG of a real printer file, the
# warning for unknown escapes, exit codes 1 for what cannot be read or
# written and 2 for wrong arguments, and an endless input that ends.
# Usage: cli_test.sh KORVEL_PRINTOUT VERSION PRINTER_FILE
set -u
printout=$1
version=$2
printer_file=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

"$printout" --help | grep -q '^Usage: korvel-printout FILE' || fail "--help"
[ "$("$printout" --version)" = "korvel-printout $version" ] || fail "--version"

"$printout" "$printer_file" > "$work/out.pdf" 2> "$work/err" || fail "pdf: exit $?"
[ "$(head -c 5 "$work/out.pdf")" = "%PDF-" ] || fail "pdf: no PDF"
[ "$(grep -c '/Type /Page\b' "$work/out.pdf")" -eq 2 ] || fail "pdf: not two pages"
[ ! -s "$work/err" ] || fail "pdf: messages: $(cat "$work/err")"
"$printout" "$printer_file" --format=png --paper=letter --dpi=100 > "$work/out.png" ||
  fail "png: exit $?"
# 8.5 x 11 inches at 100 dots per inch.
od -A n -t x1 -j 16 -N 8 "$work/out.png" | tr -d ' \n' | grep -qx '000003520000044c' ||
  fail "png: not 850 x 1100"
"$printout" "$printer_file" --format=png --page=3 > /dev/null 2> "$work/err"
[ $? -eq 1 ] && grep -q 'no page 3 (the printout has 2)' "$work/err" || fail "png: page 3"

printf 'A\033XB\033@C' > "$work/escapes.prn"
"$printout" "$work/escapes.prn" > /dev/null 2> "$work/err" || fail "escapes: exit $?"
grep -qx 'korvel-printout: warning: 2 unknown escape sequences skipped' "$work/err" ||
  fail "escapes: $(cat "$work/err")"

for arguments in "" "--format=svg x" "--paper=a3 x" "--codepage=1252 x" "--dpi=10 x" \
  "--page=0 x" "x y"; do
  # shellcheck disable=SC2086  # one word per argument
  "$printout" $arguments > /dev/null 2>&1
  [ $? -eq 2 ] || fail "arguments '$arguments': not exit 2"
done
"$printout" "$work/missing.prn" > /dev/null 2> "$work/err"
[ $? -eq 1 ] && grep -q 'missing.prn: No such file' "$work/err" || fail "missing file"
"$printout" "$work" > /dev/null 2> "$work/err"
[ $? -eq 1 ] || fail "a folder"
if [ -w /dev/full ]; then
  "$printout" "$printer_file" > /dev/full 2> "$work/err"
  [ $? -eq 1 ] && grep -q 'standard output' "$work/err" || fail "lost output"
fi
# Endless form feeds end at the sheet cap, in bounded time.
yes '' | tr '\n' '\f' | timeout 60 "$printout" /dev/stdin > /dev/null 2> "$work/err"
[ $? -eq 0 ] && grep -q 'stopped after 2000 sheets' "$work/err" || fail "endless input"

[ "$failures" -eq 0 ] || exit 1
echo "korvel-printout: all cases pass"

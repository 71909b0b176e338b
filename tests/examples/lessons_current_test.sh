#!/bin/sh
# The lessons' explanations (examples/lessons/NAME.md, in the order of
# examples/lessons/order.txt) fit their sessions and the README: there is one
# for each NAME.keys, each step's first line begins a step of the keys in
# order, the session in an empty folder writes exactly the files its
# "Writes:" line names (the page clears them before the lesson), and the
# README's lesson table and the index page's lesson links are the ones they give.
# Usage: lessons_current_test.sh KORVEL SOURCE_DIR [--write]
# With --write the README's table and the index's links are made again.
# shellcheck disable=SC2016  # the backticks in single quotes are markdown's
set -u
korvel=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
source=$(cd "$2" && pwd)
write=${3:-}
examples=$source/examples
lessons=$examples/lessons
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $1"; failures=$((failures + 1)); }
field() { sed -n "s/^$1: //p" "$2" | head -n 1; }

for keys in "$examples"/*.keys; do
  case $keys in *.run.keys) continue ;; esac
  basename "$keys" .keys
done | sort > "$work/sessions"
sort "$lessons/order.txt" > "$work/ordered"
for md in "$lessons"/*.md; do basename "$md" .md; done | sort > "$work/explained"
cmp -s "$work/sessions" "$work/ordered" || fail "order.txt lists other lessons than examples/*.keys"
cmp -s "$work/sessions" "$work/explained" || fail "examples/lessons/*.md are not one per lesson"

table=$work/table
while read -r name; do
  md=$lessons/$name.md
  keys=$examples/$name.keys
  if [ ! -f "$md" ] || [ ! -f "$keys" ]; then continue; fi
  shows=$(field Shows "$md")
  writes=$(field Writes "$md")
  if [ -z "$shows" ] || [ -z "$writes" ] || ! grep -q '^# ' "$md"; then
    fail "$name.md lacks its title, Shows: or Writes: line"
  fi
  # Each step's first line, in order, at or after the previous step's.
  sed -n 's/^- `\([^`]*\)`: .*/\1/p' "$md" > "$work/starts"
  [ -s "$work/starts" ] || fail "$name.md has no steps"
  awk -v name="$name" 'NR == FNR { line[NR] = $0; count = NR; next }
    { at = (FNR == 1) ? 1 : at + 1
      while (at <= count && line[at] != $0) at++
      if (at > count || (FNR == 1 && at != 1)) { print "FAIL " name ": no step begins with " $0; exit 1 } }' \
    "$keys" "$work/starts" || failures=$((failures + 1))
  # The files the session writes.
  rm -rf "$work/run" && mkdir "$work/run"
  (cd "$work/run" && timeout 30 "$korvel" --display=none < "$keys" > /dev/null) ||
    fail "$name: korvel failed"
  written=$(cd "$work/run" && find . -type f | sed 's|^\./||' | sort | tr '\n' ' ')
  # shellcheck disable=SC2086  # one word per file
  named=$(printf '%s\n' $writes | sort | tr '\n' ' ')
  [ "$written" = "$named" ] || fail "$name writes $written, its Writes: line says $named"
  # shellcheck disable=SC2086  # one word per file
  files=$(printf '`%s`, ' $writes)
  printf '| `%s` | %s | %s |\n' "$name" "${files%, }" "$shows" >> "$table"
  printf '<li><a href="korvel.html?lesson=%s">%s</a></li>\n' "$name" "$(sed -n 's/^# //p' "$md" | head -n 1)" \
    >> "$work/links"
done < "$lessons/order.txt"

# The section between the generated-lessons markers of FILE made of MADE.
settle() {
  file=$1
  begin='<!-- generated lessons begin -->'
  end='<!-- generated lessons end -->'
  if ! grep -q "^$begin\$" "$file" || ! grep -q "^$end\$" "$file"; then
    fail "$file lacks its generated lessons"
    return
  fi
  {
    sed "/^$begin\$/q" "$file"
    cat "$2"
    sed -n "/^$end\$/,\$p" "$file"
  } > "$work/made"
  if [ "$write" = --write ]; then
    cp "$work/made" "$file"
  elif ! cmp -s "$work/made" "$file"; then
    fail "$file: its lessons differ from examples/lessons/ (--write remakes them)"
    diff "$file" "$work/made" | head -20
  fi
}
{
  echo '| lesson | model file | what it shows |'
  echo '|---|---|---|'
  cat "$table"
} > "$work/README-table"
settle "$examples/README.md" "$work/README-table"
settle "$source/web/index.html" "$work/links"
[ $failures -eq 0 ] || exit 1
echo "lessons: all current"

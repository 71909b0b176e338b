#!/bin/sh
# Builds the Debian package from a configured build, unpacks it into an empty
# tree as a fresh machine would have it, and checks what it holds: its
# dependencies, the manual pages, and every installed example run by the
# installed program against its transcript.
# Usage: scripts/check_package.sh [BUILD_DIR]    (default: build)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

(cd "$build" && cpack -G DEB > /dev/null)
package=$(ls -t "$build"/korvel_*.deb | head -n 1)
depends=$(dpkg-deb -f "$package" Depends)
for library in libsdl2 libpng libgvc libcgraph; do
  case "$depends" in
    *"$library"*) ;;
    *) echo "package does not depend on $library: $depends"; exit 1 ;;
  esac
done
dpkg-deb -x "$package" "$root"

for page in korvel pelira; do
  file="$root/usr/share/man/man1/$page.1"
  [ -f "$file" ] || { echo "missing manual page $page.1"; exit 1; }
  if command -v groff > /dev/null; then
    warnings=$(groff -man -Tutf8 -ww "$file" 2>&1 > /dev/null)
    [ -z "$warnings" ] || { echo "$page.1: $warnings"; exit 1; }
  fi
done
# The block reference and command list, for people and for tools.
for doc in blocks.md blocks.json commands.json; do
  [ -s "$root/usr/share/doc/korvel/$doc" ] || { echo "missing document $doc"; exit 1; }
done
"$root/usr/bin/korvel" --help | grep -q 'man korvel'
"$root/usr/bin/pelira" --help | grep -q 'man pelira'
# The diagram tool draws an installed lesson with the installed libraries.
"$root/usr/bin/korvel-diagram" "$root/usr/share/doc/korvel/examples/FIRST.MOD" --format=png |
  head -c 4 | grep -q PNG || { echo "korvel-diagram does not draw an installed example"; exit 1; }

sh tests/examples/examples_test.sh "$root/usr/bin/korvel" "$root/usr/share/doc/korvel/examples"
echo "ok   package $(basename "$package")"

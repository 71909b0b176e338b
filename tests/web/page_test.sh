#!/bin/sh
# Builds the web edition and drives its pages in a headless Chromium against
# the Linux programs (page_test.py for KORVEL, pelira_page_test.py for
# PELIRA). Skipped (77) when the browser tools are missing; ./run.sh test
# installs them.
# Usage: page_test.sh KORVEL_BINARY PELIRA_BINARY WEB_BUILD_DIR SOURCE_DIR
set -eu
korvel=$1
pelira=$2
build=$3
source=$4
for tool in em++ emcmake chromium chromedriver; do
  command -v "$tool" > /dev/null 2>&1 || { echo "skipped: $tool is missing"; exit 77; }
done
# Debian's Selenium belongs to Debian's python, whatever comes first on PATH.
/usr/bin/python3 -c 'import selenium' 2> /dev/null || { echo "skipped: no selenium"; exit 77; }
for package in @xterm/xterm/lib/xterm.js fflate/umd/index.js @viz-js/viz/dist/viz-global.js; do
  [ -f "$source/web/node_modules/$package" ] ||
    { echo "skipped: $package is missing (scripts/setup_web.sh)"; exit 77; }
done
"$source/scripts/build_web.sh" "$build" > "$build.log" 2>&1 || { cat "$build.log"; exit 1; }
status=0
/usr/bin/python3 "$source/tests/web/page_test.py" "$korvel" "$build/web" "$source" || status=1
/usr/bin/python3 "$source/tests/web/pelira_page_test.py" "$pelira" "$build/web" "$source" || status=1
exit $status

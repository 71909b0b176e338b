#!/bin/sh
# Installs what the web edition and its browser tests need beyond the
# Linux build: Debian's emscripten, node and npm, Chromium with its driver and
# Selenium (scripts/setup.sh installs those missing), and the terminal
# component, the zip writer and Graphviz in WebAssembly (the Diagram panel)
# from the npm registry into web/node_modules
# (shipped inside the built page's folder), with ESLint for the pages' scripts
# (scripts/run_eslint.sh), all at the versions of web/package-lock.json.
set -eu
cd "$(dirname "$0")/.."

web_packages="emscripten nodejs chromium chromium-driver python3-selenium"
command -v npm > /dev/null 2>&1 || web_packages="$web_packages npm"
# shellcheck disable=SC2086  # one word per package
sh scripts/setup.sh $web_packages

if [ ! -f web/node_modules/@xterm/xterm/lib/xterm.js ] || [ ! -f web/node_modules/fflate/umd/index.js ] ||
  [ ! -f web/node_modules/@viz-js/viz/dist/viz-global.js ] || [ ! -x web/node_modules/.bin/eslint ]; then
  (cd web && npm ci --no-audit --no-fund)
fi

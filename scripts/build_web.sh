#!/bin/sh
# Builds the web edition with emscripten into BUILD_DIR (default build-web);
# the page's folder is BUILD_DIR/web. KORVEL_JOBS (default: all cores).
set -eu
cd "$(dirname "$0")/.."
build=${1:-build-web}
jobs=${KORVEL_JOBS:-$(nproc)}
# Emscripten's JavaScript optimiser finds its modules there with Debian's node.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" -j "$jobs"

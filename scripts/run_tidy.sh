#!/bin/sh
# Runs clang-tidy with the checks of .clang-tidy over the sources and headers
# of korvel/, pelira/ and tools/, using the compile commands of a configured
# build; any finding fails. Usage: scripts/run_tidy.sh [BUILD_DIR]   (default: build)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=${KORVEL_JOBS:-$(nproc)}

folders="$(pwd)/(korvel|pelira|tools)/"
run-clang-tidy -p "$build" -j "$jobs" -quiet \
  -header-filter="$folders" "$folders" > "$build/clang-tidy.log" 2>&1 || {
  grep -E 'warning:|error:' "$build/clang-tidy.log" || cat "$build/clang-tidy.log"
  exit 1
}
echo "clang-tidy: no findings in korvel/, pelira/ and tools/."

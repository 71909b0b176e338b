#!/bin/sh
# A short run of the whole-program fuzz target from its seed sessions, built
# with clang and libFuzzer in its own folder; a finding fails the run and
# leaves its input in that folder.
set -eu
cd "$(dirname "$0")/.."
build=${KORVEL_FUZZ_BUILD_DIR:-build-fuzz}
runs=${KORVEL_FUZZ_RUNS:-5000}

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVEL_FUZZ=ON \
  -DKORVEL_TESTS=OFF -DKORVEL_BENCH=OFF > /dev/null
cmake --build "$build" -j "${KORVEL_JOBS:-$(nproc)}" --target session_fuzz > /dev/null

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
log="$build/session_fuzz.log"
if ! "$build/bin/session_fuzz" -runs="$runs" -max_len=1024 -timeout=30 -dict=fuzz/session.dict \
  -artifact_prefix="$build/" "$corpus" fuzz/session_corpus > "$log" 2>&1; then
  tail -n 60 "$log"
  echo "session_fuzz: a finding; its input is in $build/"
  exit 1
fi
echo "session_fuzz: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log"), no finding"

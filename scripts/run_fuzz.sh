#!/bin/sh
# Builds every fuzz target (fuzz/*_fuzz.cpp) with clang and runs each briefly
# on its seeds, as a smoke test in CI; fuzz/README.md shows longer runs.
# KORVEL_FUZZ_BUILD_DIR (default build-fuzz) and KORVEL_FUZZ_SECONDS (default
# 20 per target) adjust it.
set -eu
cd "$(dirname "$0")/.."
build=${KORVEL_FUZZ_BUILD_DIR:-build-fuzz}
seconds=${KORVEL_FUZZ_SECONDS:-20}
jobs=${KORVEL_JOBS:-$(nproc)}

# A target's seed folder in fuzz/ and its options; a target without a row
# starts from no seeds.
seeds='
editor_fuzz       corpus        -max_len=4096 -len_control=0 -dict=fuzz/editor.dict
model_image_fuzz  image_corpus  -max_len=4096
hpgl_svg_fuzz     hpgl_corpus   -dict=fuzz/hpgl.dict
session_fuzz      session_corpus -max_len=1024 -timeout=30 -dict=fuzz/session.dict
model_file_fuzz   model_file_corpus -max_len=4096
dat_file_fuzz     dat_file_corpus -max_len=4096
results_reader_fuzz results_corpus -max_len=4096
key_script_fuzz   key_script_corpus -max_len=512
printout_reader_fuzz printout_corpus -max_len=8192
'

targets=$(for source in fuzz/*_fuzz.cpp; do basename "$source" .cpp; done)
CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVEL_FUZZ=ON \
  -DKORVEL_TESTS=OFF -DKORVEL_BENCH=OFF -DKORVEL_WERROR=ON > /dev/null
# shellcheck disable=SC2086  # one word per target
cmake --build "$build" -j "$jobs" --target $targets

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for target in $targets; do
  row=$(echo "$seeds" | awk -v t="$target" '$1 == t { $1 = ""; print }')
  set -- $row
  folders=""
  if [ $# -gt 0 ]; then
    folders="fuzz/$1"
    shift
  fi
  # New finds go to a scratch folder, a crash to the build folder.
  mkdir "$scratch/$target"
  echo "Fuzzing $target for $seconds s"
  # shellcheck disable=SC2086  # no seed folder is no word
  "$build/bin/$target" -max_total_time="$seconds" -artifact_prefix="$build/" "$@" \
    "$scratch/$target" $folders 2> "$scratch/$target.log" || {
    tail -n 40 "$scratch/$target.log"
    exit 1
  }
done
echo "Fuzz: every target ran $seconds s without a finding."

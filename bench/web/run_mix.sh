#!/bin/sh
# The run benchmark's mix natively and as WebAssembly under node, in turn, so
# that both see the same load: the best ns per block-step of each, their
# ratio, and whether the two computed the same bits.
# Usage: bench/web/run_mix.sh [BUILD [WEB_BUILD [ROUNDS [REPETITIONS]]]]
# (defaults build, build-web, 3, 9). Build the targets first:
#   cmake --build BUILD --target run_mix
#   NODE_PATH=/usr/share/nodejs cmake --build WEB_BUILD --target run_mix_wasm
set -eu
native=${1:-build}/bin/run_mix
wasm=${2:-build-web}/bench/run_mix.js
rounds=${3:-3}
repetitions=${4:-9}
[ -x "$native" ] || { echo "no $native (build the run_mix target)" >&2; exit 1; }
[ -f "$wasm" ] || { echo "no $wasm (build the run_mix_wasm target)" >&2; exit 1; }

out=$(mktemp)
trap 'rm -f "$out"' EXIT
i=0
while [ "$i" -lt "$rounds" ]; do
  "$native" "$repetitions" | sed 's/^/native /' >>"$out"
  node "$wasm" "$repetitions" | sed 's/^/wasm /' >>"$out"
  i=$((i + 1))
done

# Lines: BUILD ns_per_block_step NS checksum SUM ...
awk '
  { if (!($1 in best) || $3 < best[$1]) best[$1] = $3; sums[$1 " " $5] = 1; sum[$1] = $5 }
  END {
    if (!("native" in best) || !("wasm" in best)) { print "a build printed nothing"; exit 1 }
    agree = 1
    for (k in sums) { split(k, w, " "); if (w[2] != sum["native"]) agree = 0 }
    printf "native %.3f ns/block-step\nwasm   %.3f ns/block-step\nratio  %.2f\n",
           best["native"], best["wasm"], best["wasm"] / best["native"]
    printf "checksums %s (%s)\n", agree ? "agree" : "DIFFER", sum["native"]
    exit agree ? 0 : 1
  }' "$out"

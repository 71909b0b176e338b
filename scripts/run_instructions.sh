#!/bin/sh
# Instructions per block-step of the run benchmarks and of the arithmetic
# floor, counted by callgrind: exact, so figures from a busy machine compare.
# Only the run itself is counted (RunDriver::run, or the floor's benchmark
# body with its noise table). Usage: scripts/run_instructions.sh [build-dir]
set -eu
bench=${1:-build}/bin/sim_bench
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }
[ -x "$bench" ] || { echo "no $bench (build the sim_bench target)" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# count NAME FILTER TOGGLE: one iteration of the benchmark under callgrind.
count() {
  valgrind --tool=callgrind --callgrind-out-file="$out/$1.cg" --toggle-collect="$3" \
    "$bench" --benchmark_filter="$2" --benchmark_min_time=0.01 --benchmark_format=csv \
    >"$out/$1.csv" 2>"$out/$1.log"
  instructions=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$out/$1.log")
  # name,iterations,real_time,cpu_time,time_unit,...,block_steps,per_block_step
  awk -F, -v ir="$instructions" -v name="$1" '
    { gsub(/"/, "") }
    NR == 1 { for (i = 1; i <= NF; ++i) if ($i == "block_steps") col = i; next }
    col && $col != "" {
      printf "%-12s %6.1f instructions per block-step (%d iteration%s, %.0f block-steps)\n",
             name, ir / ($2 * $col), $2, $2 == 1 ? "" : "s", $col
    }' "$out/$1.csv"
}

count run 'BM_RealRun/' 'korvel::sim::RunDriver::run*'
count lag_mix 'BM_RealRunLagMix' 'korvel::sim::RunDriver::run*'
count floor 'BM_CompiledArithmeticFloor' 'korvel::bench::*BM_CompiledArithmeticFloor*'

// The run benchmark's mix without Google Benchmark, so that the same program
// builds natively and as WebAssembly: the mixed 1000-block model, sorted and
// run from the start a number of times. Prints the best time per block-step
// and a checksum of the blocks' final outputs, which must agree between
// builds. Usage: run_mix [repetitions]

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/support/mixed_model.h"
#include "tests/support/run_bench.h"

namespace {

constexpr int kGroups = 100;  // ten blocks each
constexpr int kDefaultRepetitions = 9;

// FNV-1a over every block's output bits, in record order.
std::uint32_t output_checksum(korvel::ModelStore& store) {
  std::uint32_t hash = 2166136261u;
  std::uint32_t offset = korvel::ModelStore::first_record();
  for (int i = 0; i < store.block_count(); ++i, offset = store.next_record(offset)) {
    const std::uint32_t bits = store.record(offset).output().bits();
    for (int shift = 0; shift < 32; shift += 8) {
      hash = (hash ^ ((bits >> shift) & 0xFFu)) * 16777619u;
    }
  }
  return hash;
}

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRepetitions;
  korvel::testing::RunBench bench;
  korvel::testing::generate_mixed_model(bench.store, kGroups, korvel::testing::kMixedSteps);
  if (!bench.sort()) {
    std::fputs("run_mix: the model did not sort\n", stderr);
    return 1;
  }
  const double block_steps =
      static_cast<double>(bench.store.block_count()) * korvel::testing::kMixedSteps;
  double best_ns = 0;
  for (int i = 0; i < repetitions; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const korvel::sim::RunOutcome outcome = bench.start();
    const auto end = std::chrono::steady_clock::now();
    if (outcome != korvel::sim::RunOutcome::kCompleted) {
      std::fputs("run_mix: the run stopped\n", stderr);
      return 1;
    }
    const double ns = std::chrono::duration<double, std::nano>(end - start).count();
    if (i == 0 || ns < best_ns) best_ns = ns;
  }
  std::printf("ns_per_block_step %.3f checksum %08x blocks %d steps %d repetitions %d\n",
              best_ns / block_steps, output_checksum(bench.store), bench.store.block_count(),
              korvel::testing::kMixedSteps, repetitions);
  return 0;
}

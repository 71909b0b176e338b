// Figures for the real arithmetic, its elementary functions and the number
// text conversions. Build the target real_bench in Release, then run
//   bin/real_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// in the build directory and read the medians.
#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "korvel/real/elementary.h"
#include "korvel/real/real.h"
#include "korvel/text/number_entry.h"
#include "korvel/text/number_text.h"

namespace korvel {
namespace {

constexpr std::size_t kOperands = 1024;  // a power of two, cycled through

// Operands of everyday magnitudes, as a run would see them: values from
// 10^-3 to 10^3 of both signs (0.1 to 30 for the exponential, which fails
// from 32 on).
std::vector<Real> operands(std::uint32_t seed, double low_decade, double high_decade,
                           bool both_signs = true, std::size_t count = kOperands) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> decade(low_decade, high_decade);
  std::vector<Real> out;
  for (std::size_t i = 0; i < count; ++i) {
    double v = std::pow(10.0, decade(gen));
    if (both_signs && gen() % 2 != 0) v = -v;
    // The same bits mean twice the value in the IEEE single format.
    out.push_back(Real::from_bits(std::bit_cast<std::uint32_t>(static_cast<float>(2.0 * v))));
  }
  return out;
}

// Operands cycle through a set of 1024, so that branch history partly
// repeats, as in a run that evaluates the same blocks every step; the
// "Unpredictable" variants cycle through 16384, too many to learn.
template <typename Op>
void binary(benchmark::State& state, Op op, std::size_t count = kOperands) {
  const std::vector<Real> a = operands(1, -3, 3, true, count);
  const std::vector<Real> b = operands(2, -3, 3, true, count);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(op(a[i], b[i]));
    i = (i + 1) & (count - 1);
  }
}

template <typename Op>
void unary(benchmark::State& state, const std::vector<Real>& x, Op op) {
  const std::size_t mask = x.size() - 1;  // the size is a power of two
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(op(x[i]));
    i = (i + 1) & mask;
  }
}

void BM_Add(benchmark::State& s) {
  binary(s, [](Real a, Real b) { return add(a, b); });
}
void BM_Subtract(benchmark::State& s) {
  binary(s, [](Real a, Real b) { return subtract(a, b); });
}
void BM_Multiply(benchmark::State& s) {
  binary(s, [](Real a, Real b) { return multiply(a, b); });
}
void BM_Divide(benchmark::State& s) {
  binary(s, [](Real a, Real b) { return divide(a, b); });
}
void BM_Compare(benchmark::State& s) {
  binary(s, [](Real a, Real b) { return compare(a, b); });
}

constexpr std::size_t kManyOperands = 16384;
void BM_AddUnpredictable(benchmark::State& s) {
  binary(
      s, [](Real a, Real b) { return add(a, b); }, kManyOperands);
}
void BM_MultiplyUnpredictable(benchmark::State& s) {
  binary(
      s, [](Real a, Real b) { return multiply(a, b); }, kManyOperands);
}
void BM_CompareUnpredictable(benchmark::State& s) {
  binary(
      s, [](Real a, Real b) { return compare(a, b); }, kManyOperands);
}

void BM_Sine(benchmark::State& s) {
  unary(s, operands(3, -3, 3), real_sin);
}
void BM_Cosine(benchmark::State& s) {
  unary(s, operands(4, -3, 3), real_cos);
}
void BM_SineUnpredictable(benchmark::State& s) {
  unary(s, operands(3, -3, 3, true, kManyOperands), real_sin);
}
void BM_CosineUnpredictable(benchmark::State& s) {
  unary(s, operands(4, -3, 3, true, kManyOperands), real_cos);
}
void BM_Exponential(benchmark::State& s) {
  unary(s, operands(5, -1, 1.47), real_exp);
}
void BM_Logarithm(benchmark::State& s) {
  unary(s, operands(6, -3, 3, false), real_log);
}
void BM_SquareRoot(benchmark::State& s) {
  unary(s, operands(7, -3, 3, false), real_sqrt);
}
void BM_RealText(benchmark::State& s) {
  unary(s, operands(8, -3, 3), real_text);
}

void BM_ReadReal(benchmark::State& state) {
  std::vector<std::string> lines;
  for (const Real r : operands(9, -3, 3)) {
    const RealText text = real_text(r);
    lines.emplace_back(std::string(view(text)) + "\r");
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(read_real(lines[i], 0));
    i = (i + 1) & (kOperands - 1);
  }
}

BENCHMARK(BM_Add);
BENCHMARK(BM_Subtract);
BENCHMARK(BM_Multiply);
BENCHMARK(BM_Divide);
BENCHMARK(BM_Compare);
BENCHMARK(BM_AddUnpredictable);
BENCHMARK(BM_MultiplyUnpredictable);
BENCHMARK(BM_CompareUnpredictable);
BENCHMARK(BM_Sine);
BENCHMARK(BM_Cosine);
BENCHMARK(BM_SineUnpredictable);
BENCHMARK(BM_CosineUnpredictable);
BENCHMARK(BM_Exponential);
BENCHMARK(BM_Logarithm);
BENCHMARK(BM_SquareRoot);
BENCHMARK(BM_RealText);
BENCHMARK(BM_ReadReal);

}  // namespace
}  // namespace korvel

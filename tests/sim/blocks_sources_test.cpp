/*
 * Drives single stateful source routines through the bench from blocks_fixture: each test builds
 * one block record, sets bench.run.time and delta, and calls the routine, reading its output and
 * the first real of its work area. The noise tests follow the generator state step by step across
 * start and proceed modes, and over every whole 16-bit state. The start-step test checks which
 * blocks treat a tiny time as time zero. The remaining tests step the clock, sample-and-hold,
 * constant, time and pulse blocks through a sequence of times.
 */
#include <gtest/gtest.h>

#include "blocks_fixture.h"

namespace korvel::sim::block_bench {
namespace {

// Compares raw patterns, so any difference in the 32 bits fails the test, not only a difference in
// value.
std::vector<std::uint32_t> bits_of(const std::vector<Real>& values) {
  std::vector<std::uint32_t> bits;
  for (Real v : values) bits.push_back(v.bits());
  return bits;
}

// Resets the time to zero so that the first call is the start step. It then calls the block count
// times with no inputs, keeps the state word after each call, and advances the time by adding
// delta.
std::vector<Real> states_of(Bench& bench, const RecordView& block, int count) {
  std::vector<Real> states;
  bench.run.time = Real();
  for (int i = 0; i < count; ++i) {
    EXPECT_TRUE(bench.call(block, {}));
    states.push_back(block.work(0));
    bench.run.time = add(bench.run.time, bench.run.delta).value;
  }
  return states;
}

// Builds whole numbers through from_integer, so expected states compare exactly with the
// generator's work word.
std::vector<Real> whole(std::initializer_list<std::int16_t> numbers) {
  std::vector<Real> values;
  for (std::int16_t n : numbers) values.push_back(from_integer(n));
  return values;
}

// One step takes state s to 245 * s + 6563 less whole multiples of 32768. For example, 245 * 6808
// + 6563 = 1674523, and less 51 * 32768 = 1671168 this leaves 3355. Both blocks start the sequence
// at time zero, the second despite its stale 1234, so their states and outputs agree.
TEST(Noise, RestartsFromTheSeedAtTimeZero) {
  Bench bench;
  RecordView first = bench.block("NOI", {}, 0, 1);
  RecordView second = bench.block("NOI", {}, 0, 2);
  second.set_work(0, from_integer(1234));  // a stale state is replaced by the seed
  std::vector<Real> states = states_of(bench, first, 5);
  EXPECT_EQ(states, whole({6808, 3355, 9338, 613, 25676}));
  EXPECT_EQ(states_of(bench, second, 5), states);
  EXPECT_EQ(first.output(), second.output());
}

// The output is 2 * state / 32767 - 1, computed in the block's own order of operations. Since 2 *
// 6808 / 32767 = 0.41554..., the first output is about -0.5845.
TEST(Noise, FirstOutputIsTheStateScaledToPlusMinusOne) {
  Bench bench;
  RecordView block = bench.block("NOI", {}, 0);
  ASSERT_TRUE(bench.call(block, {}));
  Real doubled = multiply(r(2), from_integer(6808)).value;
  Real scaled = divide(doubled, from_integer(32767)).value;
  EXPECT_EQ(block.output(), subtract(scaled, r(1)).value);
  EXPECT_NEAR(d(block.output()), -0.5845, 1e-4);
}

// The first start run ends at 25676. In proceed mode the next run does not reseed, so it continues
// with 245 * 25676 + 6563 = 6297183, less 192 * 32768, giving 5727.
TEST(Noise, ProceedModeContinuesTheSequenceInANewStartRun) {
  Bench bench;
  RecordView block = bench.block("NOI", {}, 0);
  states_of(bench, block, 5);
  bench.run.noise_mode = NoiseMode::kProceed;
  EXPECT_EQ(states_of(bench, block, 2), whole({5727, 654}));
}

// With a zero work word and no reseeding, the first step gives 245 * 0 + 6563 = 6563.
TEST(Noise, ABlockThatNeverRanStartsFromZeroInProceedMode) {
  Bench bench;
  bench.run.noise_mode = NoiseMode::kProceed;
  RecordView block = bench.block("NOI", {}, 0);
  EXPECT_EQ(states_of(bench, block, 1), whole({6563}));
}

// The generator's arithmetic as written: every state from every whole state.
TEST(Noise, EveryWholeStateStepsAsTheRealArithmeticDoes) {
  // Proceed mode keeps the state set by set_work. The reference step is exact for whole states:
  // the largest z is 245 * 32767 + 6563 = 8034478, below 2^24, so every intermediate value fits
  // the 24-bit significand.
  Bench bench;
  bench.run.noise_mode = NoiseMode::kProceed;
  RecordView block = bench.block("NOI", {}, 0);
  for (int s = 0; s <= 32767; ++s) {
    Real state = from_integer(static_cast<std::int16_t>(s));
    block.set_work(0, state);
    ASSERT_TRUE(bench.call(block, {}));
    Real z = add(multiply(from_integer(245), state).value, from_integer(6563)).value;
    std::int16_t q = to_integer(divide(z, r(32768)).value).value;
    Real next = subtract(z, multiply(from_integer(q), r(32768)).value).value;
    ASSERT_EQ(block.work(0), next) << s;
  }
}

TEST(Noise, AFractionalStateIsCarriedThroughRealArithmetic) {
  Bench bench;
  bench.run.noise_mode = NoiseMode::kProceed;
  RecordView block = bench.block("NOI", {}, 0);
  block.set_work(0, r(40000.5));
  ASSERT_TRUE(bench.call(block, {}));
  // 245 * 40000.5 + 6563 = 9806685.5, which the 24-bit significand rounds to
  // 9806686; less 299 * 32768 = 9797632 leaves 9054: IEEE single's pattern of
  // 9054 (460D7800h) with the exponent one higher.
  EXPECT_EQ(block.work(0).bits(), 0x468D7800u);
}

// Proceed mode keeps this oversized state, so the step runs on it and the call must report failure
// instead of a value.
TEST(Noise, AStateBeyondTheGeneratorRangeFails) {
  Bench bench;
  bench.run.noise_mode = NoiseMode::kProceed;
  RecordView block = bench.block("NOI", {}, 0);
  block.set_work(0, r(1e36));
  EXPECT_FALSE(bench.call(block, {}));
}

// A tiny positive time whose first word is zero: CLK, DFF and JK take it for
// the start step, the blocks that test all 32 bits go on from their state.
TEST(StartStep, FirstWordBlocksRestartWhereAllBitBlocksContinue) {
  struct Case {
    const char* name;
    std::vector<double> parameters;
    std::vector<double> inputs;
    double work;  // the first real of the work area; the rest stays 0
    Real expected;
  };
  // NOI does not reseed here. From state 6808 it steps to 3355, and the output is that state
  // scaled as in the first-output test.
  Real noise_of_3355 =
      subtract(divide(multiply(r(2), from_integer(3355)).value, from_integer(32767)).value, r(1))
          .value;
  // None of the expected outputs of INT, ADL and DC is their parameter 7; the outputs match their
  // work values 0, 2 and 0. SPL, with a due time of 50, gives 0 instead of sampling its input 3.
  for (const Case& c :
       {Case{"CLK", {1}, {}, 100, r(1)}, Case{"DFF", {1}, {0, 0}, 0, r(1)},
        Case{"JK", {1}, {0, 0, 0}, 0, r(1)}, Case{"NOI", {}, {}, 6808, noise_of_3355},
        Case{"SPL", {0.9}, {3}, 50, Real()}, Case{"INT", {7}, {}, 0, Real()},
        Case{"ADL", {7}, {}, 2, r(2)}, Case{"DC", {1, 0, 7}, {}, 0, Real()}}) {
    Bench bench;
    bench.run.time = Real::from_bits(0x0000FFFF);
    RecordView block = bench.block(c.name, c.parameters, static_cast<int>(c.inputs.size()));
    block.set_work(0, r(c.work));
    ASSERT_TRUE(bench.call(block, c.inputs)) << c.name;
    EXPECT_EQ(block.output(), c.expected) << c.name << " gave " << d(block.output());
  }
}

// In r()'s encoding, 0x40000000 is 1. With DELTA 0.25 and period 1 the output flips at the first
// step past each half period: 1 for times 0 to 0.5, 0 at 0.75 and 1, 1 at 1.25 and 1.5, and 0 at
// 1.75 and 2.
TEST(Clock, TogglesAtTheFirstStepAfterEachHalfPeriod) {
  Bench bench;
  bench.set_delta(0.25);
  RecordView block = bench.block("CLK", {1}, 0);
  std::vector<Real> out = bench.steps(block, 9, none);
  EXPECT_EQ(bits_of(out), (std::vector<std::uint32_t>{0x40000000, 0x40000000, 0x40000000, 0, 0,
                                                      0x40000000, 0x40000000, 0, 0}));
}

TEST(SampleAndHold, SamplesHalfAStepBeforeEachDueTime) {
  Bench bench;
  bench.set_delta(0.25);
  RecordView block = bench.block("SPL", {0.9}, 1);
  std::vector<Real> out = bench.steps(block, 15, [](Real t) { return std::vector<Real>{t}; });
  std::vector<double> held;
  for (Real y : out) held.push_back(d(y));
  EXPECT_EQ(held, (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1.75, 1.75, 1.75, 1.75, 2.75, 2.75,
                                       2.75, 3.5}));
}

// A call at time zero ignores the stale due time 50. It takes the input 3 at once and sets the
// next due time to one period, 0.9.
TEST(SampleAndHold, RestartsItsSamplingAtTimeZero) {
  Bench bench;
  RecordView block = bench.block("SPL", {0.9}, 1);
  block.set_work(0, r(50));
  ASSERT_TRUE(bench.call(block, {3}));
  EXPECT_EQ(block.output().bits(), r(3).bits());
  EXPECT_EQ(block.work(0).bits(), r(0.9).bits());
}

// As the cases show, PLS gives its third parameter at steps whose time lies from the first to the
// second parameter, both ends included, and 0 elsewhere. With DELTA 0.25 no step falls on 0.3, so
// that pulse never appears.
TEST(Sources, ConstantTimeAndPulse) {
  Bench bench;
  bench.set_delta(0.25);
  RecordView con = bench.block("CON", {2.5}, 0);
  RecordView tim = bench.block("TIM", {}, 0);
  RecordView exact = bench.block("PLS", {0.5, 0.5, 3}, 0);
  RecordView missed = bench.block("PLS", {0.3, 0.3, 3}, 0);
  RecordView wide = bench.block("PLS", {0.25, 0.75, -1}, 0);
  EXPECT_EQ(bits_of(bench.steps(con, 2, none)), (std::vector<std::uint32_t>(2, r(2.5).bits())));
  EXPECT_EQ(bits_of(bench.steps(tim, 3, none)),
            (std::vector<std::uint32_t>{0, r(0.25).bits(), r(0.5).bits()}));
  EXPECT_EQ(bits_of(bench.steps(exact, 4, none)),
            (std::vector<std::uint32_t>{0, 0, r(3).bits(), 0}));
  EXPECT_EQ(bits_of(bench.steps(missed, 4, none)), (std::vector<std::uint32_t>(4, 0)));
  EXPECT_EQ(bits_of(bench.steps(wide, 5, none)),
            (std::vector<std::uint32_t>{0, r(-1).bits(), r(-1).bits(), r(-1).bits(), 0}));
}

}  // namespace
}  // namespace korvel::sim::block_bench

/*
 * Tests dynamic blocks by stepping them through the Bench. These include the integrators, the
 * limited integrators, the first-order lag, the storage elements, the one-step delay, the
 * differentiators, PID, and the D and JK flip-flops. Expected values are rebuilt with the same
 * Real operations in the same order, so many checks compare bits rather than tolerances. History
 * blocks read the latched input that the Bench writes into work real 0 after each step.
 */
#include <gtest/gtest.h>

#include "blocks_fixture.h"

namespace korvel::sim::block_bench {
namespace {

// A constant input of 1, so the integral equals the elapsed time.
Real constant_input(Real) {
  return r(1.0);
}

TEST(Integrators, IntegrateAConstantInStepsOfDelta) {
  // Euler and the two-step formula agree on a constant input: the output
  // is the accumulated time bit for bit.
  for (const char* name : {"INT", "EUL"}) {
    Bench bench;
    RecordView block = bench.block(name, {0}, 1);
    std::vector<Real> out = bench.steps(block, 20, none, constant_input);
    // Compares whole output vectors exactly against the driver's accumulated times.
    EXPECT_EQ(out, accumulated_times(bench.run.delta, 20)) << name;
  }
}

TEST(Integrators, IntegrateTimeWithTheTwoStepFormulaAfterOneEulerStep) {
  Bench bench;
  RecordView block = bench.block("INT", {0}, 1);
  std::vector<Real> out = bench.steps(block, 30, none, [](Real t) { return t; });
  ASSERT_EQ(out.size(), 30u);
  EXPECT_TRUE(out[0].is_zero());
  EXPECT_TRUE(out[1].is_zero());  // the Euler step integrates the input 0 of time 0
  for (int i = 2; i < 30; ++i) {
    double t = 0.1 * i;
    // The first Euler step misses the area h*h/2 = 0.005. The two-step formula is exact for a
    // linear input, so it keeps that offset afterwards.
    EXPECT_NEAR(d(out[i]), t * t / 2 - 0.005, 1e-5) << i;
  }
  // Step 3 bit for bit: z + h/2 * (3 * f - g) with f = t(2), g = t(1).
  std::vector<Real> t = accumulated_times(bench.run.delta, 3);
  // Rebuilds step 3 as z + half_step * (3 * f - g), with the operations in the routine's order.
  Real three_f = multiply(r(3), t[2]).value;
  Real increment = multiply(bench.run.half_step, subtract(three_f, t[1]).value).value;
  EXPECT_EQ(out[3], add(out[2], increment).value);
}

TEST(Integrators, EulerIntegratorTakesOneStepEachTime) {
  Bench bench;
  RecordView block = bench.block("EUL", {0}, 1);
  std::vector<Real> out = bench.steps(block, 4, none, [](Real t) { return t; });
  std::vector<Real> t = accumulated_times(bench.run.delta, 4);
  // out[1] is delta * t[0] = 0, so out[2] is just delta * t[1].
  EXPECT_EQ(out[2], multiply(bench.run.delta, t[1]).value);
  EXPECT_EQ(out[3], add(out[2], multiply(bench.run.delta, t[2]).value).value);
}

TEST(Integrators, StartFromTheirInitialOutput) {
  struct Case {
    const char* name;
    std::vector<double> parameters;
  };
  // Each case puts the initial output 7 where its type keeps it among the parameters.
  for (Case c : {Case{"INT", {7}}, Case{"EUL", {7}}, Case{"LMI", {7, 0, 1}}, Case{"LME", {7, 0, 1}},
                 Case{"FIO", {1, 1, 7}}, Case{"C", {1, 7}}, Case{"ADL", {7}}, Case{"DC", {1, 0, 7}},
                 Case{"DIF", {0, 7}}, Case{"DFF", {7}}}) {
    Bench bench;
    // DFF takes clock and data inputs, so it needs two.
    RecordView block = bench.block(c.name, c.parameters, std::string_view(c.name) == "DFF" ? 2 : 1);
    // A preset of -5 shows that the routine itself writes the initial value at time zero.
    block.set_output(r(-5));
    ASSERT_TRUE(bench.call(block, {0, 0})) << c.name;
    EXPECT_EQ(block.output().bits(), r(7).bits()) << c.name;  // not limited at time zero
  }
}

TEST(Integrators, LimitedIntegratorHoldsItsLimitWithoutWindUp) {
  for (const char* name : {"LMI", "LME"}) {
    Bench bench;
    RecordView block = bench.block(name, {0, 0, 1}, 1);
    // Input 2 for 10 steps, then -2.
    std::vector<Real> out =
        bench.steps(block, 14, none, [&](Real t) { return less(t, r(0.95)) ? r(2) : r(-2); });
    ASSERT_EQ(out.size(), 14u);
    // Five steps of 2 * 0.1 reach the limit 1 exactly, and the output stays there.
    EXPECT_EQ(out[5].bits(), r(1).bits()) << name;
    EXPECT_EQ(out[10].bits(), r(1).bits()) << name;
    EXPECT_TRUE(less(out[11], r(1))) << name << ": leaves the limit at once";
    EXPECT_TRUE(less(out[12], out[11])) << name;
  }
}

TEST(Integrators, FirstOrderLagSettlesAtGainTimesInput) {
  Bench bench;
  RecordView block = bench.block("FIO", {3, 0.5, 0}, 1);
  std::vector<Real> out = bench.steps(block, 200, none, constant_input);
  EXPECT_NEAR(d(out.back()), 3.0, 1e-4);
  // One Euler step: (3 * 1 - 0) / 0.5 * 0.1.
  EXPECT_NEAR(d(out[1]), 0.6, 1e-6);
}

TEST(Integrators, StorageElementsIntegrateInputOverTheirConstant) {
  for (const char* name : {"C", "M", "J", "I", "L", "K"}) {
    Bench bench;
    // The constant is 0.5 and the initial output 1. After 10 steps, at t = 1, the output is 1 + 2
    // = 3.
    RecordView block = bench.block(name, {0.5, 1}, 1);
    std::vector<Real> out = bench.steps(block, 11, none, constant_input);
    EXPECT_NEAR(d(out.back()), 3.0, 1e-5) << name;  // 1 + 1 / 0.5 * t
  }
}

TEST(Integrators, ZeroConstantIsAZeroDivideWhenTheInputIsNot) {
  Bench bench;
  RecordView block = bench.block("C", {0, 1}, 1);
  std::vector<Real> out = bench.steps(block, 3, none, constant_input);
  // The step at time 0 succeeds and the next divides by zero, so steps stops after one output.
  EXPECT_EQ(out.size(), 1u);
  EXPECT_EQ(bench.screen(), "\r\nZERO DIVIDE");
}

TEST(HistoryBlocks, OneStepDelayOutputsThePreviousInputSum) {
  Bench bench;
  // ADL starts at 4 and then puts out the input latched one step earlier.
  RecordView block = bench.block("ADL", {4}, 1);
  std::vector<Real> out = bench.steps(block, 5, none, [](Real t) { return t; });
  std::vector<Real> times = accumulated_times(bench.run.delta, 5);
  EXPECT_EQ(out[0].bits(), r(4).bits());
  for (int i = 1; i < 5; ++i) EXPECT_EQ(out[i], times[i - 1]);
}

TEST(HistoryBlocks, DifferentiatorsSettleAtFactorTimesSlope) {
  // A ramp of slope 2: DC with factor 1.5 settles at 3, DIF at 2.
  struct Case {
    const char* name;
    std::vector<double> parameters;
    double settled;
  };
  for (Case c : {Case{"DC", {1.5, 0, 0}, 3}, Case{"DK", {1.5, 0, 0}, 3}, Case{"DIF", {0, 0}, 2}}) {
    Bench bench;
    RecordView block = bench.block(c.name, c.parameters, 1);
    auto ramp = [](Real t) { return multiply(r(2), t).value; };
    std::vector<Real> out = bench.steps(block, 40, none, ramp);
    EXPECT_NEAR(d(out.back()), c.settled, 1e-4) << c.name;
    // First step: (0 + factor * (0 - 0) / h) / 3 = 0, state becomes u.
    EXPECT_TRUE(out[1].is_zero()) << c.name;
    // After the last step, work real 1 holds 2 * t of step 38, the latched value that the last
    // evaluation read.
    EXPECT_EQ(block.work(1), multiply(r(2), accumulated_times(bench.run.delta, 40)[38]).value);
  }
}

TEST(HistoryBlocks, DifferentiatingElementMultipliesTwiceTheFactorFirst) {
  // (y + ((2 * P1) * (u - s)) / h) / 3 with y = 0, s = 0, u = 1, h = 0.1, P1 = 0.3.
  Bench bench;
  RecordView block = bench.block("DM", {0.3, 0, 0}, 1);
  // A time other than zero, so the block does not take its start branch.
  bench.run.time = bench.run.delta;
  block.set_work(0, r(1));
  ASSERT_TRUE(bench.call(block, {}));
  Real twice = multiply(r(2), r(0.3)).value;
  Real quotient = divide(multiply(twice, r(1)).value, r(0.1)).value;
  // Compares with the quotient built in the same order, which must match bit for bit.
  EXPECT_EQ(block.output(), divide(quotient, r(3)).value);
}

TEST(Pid, WithoutDerivativeTimeIsAPiController) {
  Bench bench;
  // Gain 2, integral time 4, no derivative part, initial integral 1.
  RecordView block = bench.block("PID", {2, 4, 0, 1, 1, 0}, 1);
  std::vector<Real> out = bench.steps(block, 11, [](Real) { return std::vector<Real>{r(0.5)}; });
  ASSERT_EQ(out.size(), 11u);
  // At time 0 the output is the proportional part plus the initial integral.
  EXPECT_EQ(out[0].bits(), r(2).bits());  // 2 * 0.5 + 1
  // The integral grows by 2 * 0.5 / 4 = 0.25 per unit time.
  EXPECT_NEAR(d(out[10]), 2.25, 1e-5);
}

TEST(Pid, DerivativePartJumpsByTheChangeOverTheFilterFactor) {
  Bench bench;
  // Gain 1, integral time huge, derivative time 1, filter factor 0.5.
  RecordView block = bench.block("PID", {1, 1e30, 1, 0.5, 0, 0}, 1);
  auto step_input = [](Real) { return std::vector<Real>{r(1)}; };
  std::vector<Real> out = bench.steps(block, 200, step_input);
  ASSERT_EQ(out.size(), 200u);
  EXPECT_NEAR(d(out[0]), 2.0, 1e-5);  // filter state 0: d = 1 / 0.5
  EXPECT_NEAR(d(out.back()), 1.0, 1e-3);
}

TEST(Pid, AddsFilterStateAndDerivativeBeforeTheIntegral) {
  Bench bench;
  RecordView block = bench.block("PID", {1, 1, 1, 1, 1e-7, 1e7}, 1);
  // The parameters are gain, integral time, derivative time, filter factor, initial integral and
  // filter state.
  ASSERT_TRUE(bench.call(block, {0}));
  // d = (0 - 1e7) / 1: (1e7 + d) + 1e-7 keeps the integral, 1e7 + (d + 1e-7) would lose it.
  EXPECT_EQ(block.output(), r(1e-7));
}

TEST(Pid, ZeroIntegralTimeIsAZeroDivide) {
  Bench bench;
  // Integral time 0 makes the integral part divide by zero.
  RecordView block = bench.block("PID", {1, 0, 0, 1, 0, 0}, 1);
  EXPECT_FALSE(bench.call(block, {1}));
  EXPECT_EQ(bench.screen(), "\r\nZERO DIVIDE");
}

// Clock period 0.4 with DELTA 0.1: high at steps 0-2, low 3-4, ...
std::vector<Real> clock_and(Real t, Real second, Real third = Real()) {
  // The thresholds lie between steps, so rounding in the accumulated times cannot move an edge.
  // The clock is high at steps 5 and 6 and low from step 7 on. A third input defaults to zero.
  bool high = less(t, r(0.25)) || (greater(t, r(0.45)) && less(t, r(0.65)));
  return {high ? r(1) : Real(), second, third};
}

TEST(FlipFlops, DTakesItsInputOnFallingEdgesOnly) {
  Bench bench;
  RecordView block = bench.block("DFF", {1}, 2);
  // D is low until t = 0.55: the clock falls at step 3 (D low) and step 7 (D high).
  std::vector<Real> out = bench.steps(
      block, 9, [](Real t) { return clock_and(t, greater(t, r(0.55)) ? r(1) : r(-1)); });
  std::vector<std::uint32_t> bits;
  for (Real y : out) bits.push_back(y.bits());
  // The initial output holds until the fall at step 3 takes the low D. The fall at step 7 takes
  // the high D.
  EXPECT_EQ(bits, (std::vector<std::uint32_t>{0x40000000, 0x40000000, 0x40000000, 0, 0, 0, 0,
                                              0x40000000, 0x40000000}));
}

TEST(FlipFlops, JkSetsResetsTogglesAndHolds) {
  struct Case {
    double j, k, before, after;
  };
  // The cases are set, reset, toggle both ways, and hold. J = -1 counts as low and K = 0.5 as
  // high, so the last case resets.
  for (Case c : {Case{1, 0, 0, 1}, Case{0, 1, 1, 0}, Case{1, 1, 1, 0}, Case{1, 1, 0, 1},
                 Case{0, 0, 1, 1}, Case{-1, 0.5, 1, 0}}) {
    Bench bench;
    RecordView block = bench.block("JK", {0}, 3);
    bench.run.time = bench.run.delta;
    block.set_output(r(c.before));
    // The clock was high and the new clock input is 0, so this call sees a falling edge.
    block.set_work(1, r(1));  // the clock was high
    ASSERT_TRUE(bench.call(block, {0, c.j, c.k}));
    EXPECT_EQ(block.output().bits(), r(c.after).bits()) << c.j << "," << c.k << "," << c.before;
  }
}

TEST(FlipFlops, RecogniseTheStartByTheFirstWordOfTheTime) {
  Bench bench;
  RecordView block = bench.block("DFF", {1}, 2);
  // The high half of the time bits is zero and the low half is not. The block still takes its
  // start branch: it sets the initial output and records the clock input 1 in work real 1.
  bench.run.time = Real::from_bits(0x0000FFFF);
  ASSERT_TRUE(bench.call(block, {1, 0}));
  EXPECT_EQ(block.output().bits(), r(1).bits());
  EXPECT_EQ(block.work(1).bits(), r(1).bits());
}

}  // namespace
}  // namespace korvel::sim::block_bench

/*
 * Tests the DEL block through the Bench. The parameters are the cell count, the delay time and the
 * initial output. Short delays act as one-step delays, and delays of whole steps are output
 * exactly. Longer delays are sampled into cells of the free area and ramped between samples. Bad
 * cell counts, too little room, a zero step and buffer positions outside the free area are all
 * refused without touching the store.
 */
#include <gtest/gtest.h>

#include "blocks_fixture.h"
#include "korvel/sim/blocks_arith.h"

namespace korvel::sim::block_bench {
namespace {

// Serves as the latched input, so each output can be checked against the time of the step it came
// from.
Real time_itself(Real t) {
  return t;
}

// The ramp's division by the steps per cell takes a short cut for 1; it must
// give the bits and the outcome of the division for every exponent and sign.
TEST(Delay, RampDivisionByWholeStepsMatchesTheDivision) {
  platform::ScriptedConsole console;
  platform::CapturedPrinter printer;
  TextIo text(console, printer);
  // Covers every exponent pattern with four fractions, both signs and divisors 1 to 3, including
  // the extreme patterns.
  for (std::uint32_t exponent = 0; exponent < 256; ++exponent) {
    for (std::uint32_t fraction : {0u, 1u, 0x400000u, 0x7FFFFFu}) {
      for (std::uint32_t sign : {0u, 0x80000000u}) {
        const Real x = Real::from_bits(sign | exponent << 23 | fraction);
        for (std::int16_t n = 1; n <= 3; ++n) {
          // Fresh Arith objects per case, so each ok() reflects this one division only.
          Arith shortcut(text);
          Arith plain(text);
          const Real expected = plain.divide(x, from_integer(n));
          EXPECT_EQ(shortcut.divide_by_whole(x, n).bits(), expected.bits()) << x.bits() << "/" << n;
          EXPECT_EQ(shortcut.ok(), plain.ok());
        }
      }
    }
  }
}

TEST(Delay, ExactModeOutputsTheInputOfNStepsEarlier) {
  Bench bench;
  // A delay of 0.5 at a step of 0.1 is five steps, so the first five outputs are the initial value
  // -1. After that, out[i] is the time of step i - 5.
  RecordView block = bench.block("DEL", {100, 0.5, -1}, 1);  // five steps of 0.1
  std::vector<Real> out = bench.steps(block, 30, none, time_itself);
  ASSERT_EQ(out.size(), 30u);
  std::vector<Real> times = accumulated_times(bench.run.delta, 30);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(out[i].bits(), r(-1).bits()) << i;
  for (int i = 5; i < 30; ++i) EXPECT_EQ(out[i], times[i - 5]) << i;
  EXPECT_EQ(bench.run.free_area_mark, Bench::kFreeArea + 4 * 4);  // four cells
}

TEST(Delay, InterpolatingModeRampsFromSampleToSample) {
  Bench bench;
  // 10 cells over a delay of 1000 steps give k = 100 steps per cell.
  RecordView block = bench.block("DEL", {10, 100, 0}, 1);  // 1000 steps in 10 cells, k = 100
  std::vector<Real> out = bench.steps(block, 1301, none, time_itself);
  ASSERT_EQ(out.size(), 1301u);
  EXPECT_EQ(bench.run.free_area_mark, Bench::kFreeArea + 10 * 4);
  std::vector<Real> times = accumulated_times(bench.run.delta, 1301);
  EXPECT_TRUE(out[1000].is_zero());
  // Samples come out N * k + 1 steps late, reached exactly by the ramp.
  EXPECT_EQ(out[1100], times[99]);
  EXPECT_EQ(out[1200], times[199]);
  EXPECT_EQ(out[1300], times[299]);
  // Halfway between samples the ramp is halfway between them. At step 1050 that is between the
  // zero before the first sample and times[99].
  EXPECT_NEAR(d(out[1050]), d(times[99]) / 2, 1e-4);
  EXPECT_NEAR(d(out[1150]), (d(times[99]) + d(times[199])) / 2, 1e-3);
}

TEST(Delay, ShortDelaysActAsOneStepDelaysWithoutInitialValue) {
  // Delays of 0.14, 0 and -3 are all treated as one step.
  for (double delay : {0.14, 0.0, -3.0}) {
    Bench bench;
    RecordView block = bench.block("DEL", {100, delay, 9}, 1);
    block.set_work(0, r(42));  // left by a previous run
    std::vector<Real> out = bench.steps(block, 3, none, time_itself);
    ASSERT_EQ(out.size(), 3u);
    // The first output is the work real left by the previous run, not parameter 9. No buffer is
    // taken from the free area.
    EXPECT_EQ(out[0].bits(), r(42).bits()) << delay;
    EXPECT_EQ(out[2], bench.run.delta) << delay;
    EXPECT_EQ(bench.run.free_area_mark, Bench::kFreeArea);
  }
}

TEST(Delay, RefusesBadCellCountsAndAFullFreeArea) {
  struct Case {
    double cells;
    std::uint32_t top;
  };
  // Cases are too many cells, a count rounding below one, negative cells, a far too large count,
  // and 100 cells of 4 bytes with only 399 bytes of room.
  for (Case c : {Case{10001, 8192}, Case{0.4, 8192}, Case{-5, 8192}, Case{40000, 8192},
                 Case{100, Bench::kFreeArea + 399}}) {
    Bench bench;
    bench.run.store_top = c.top;
    RecordView block = bench.block("DEL", {c.cells, 0.5, 0}, 1);
    EXPECT_FALSE(bench.call(block, {})) << c.cells;
    EXPECT_EQ(bench.run.free_area_mark, Bench::kFreeArea);
  }
}

TEST(Delay, RoomIsCheckedForAllCellsEvenInExactMode) {
  Bench bench;
  // The room check counts all 100 cells, although exact mode then takes only 16 bytes.
  bench.run.store_top = Bench::kFreeArea + 400;  // exactly 100 cells
  RecordView block = bench.block("DEL", {100, 0.5, 0}, 1);
  EXPECT_TRUE(bench.call(block, {}));
  EXPECT_EQ(bench.run.free_area_mark, Bench::kFreeArea + 16);
}

TEST(Delay, ZeroStepWithADelayIsAZeroDivide) {
  Bench bench;
  // With a zero step, turning the delay into steps divides by zero, and the routine prints the
  // message and fails.
  bench.set_delta(0);
  RecordView block = bench.block("DEL", {100, 0.5, 0}, 1);
  EXPECT_FALSE(bench.call(block, {}));
  EXPECT_EQ(bench.screen(), "\r\nZERO DIVIDE");
}

TEST(Delay, NeedingABufferTheStartRunDidNotTakeIsACalculationError) {
  Bench bench;
  RecordView block = bench.block("DEL", {100, 0.1, 0}, 1);
  // A delay of one step at time 0 takes no buffer. Raising it to five steps at a later time finds
  // no buffer to use and fails, leaving the free area untouched.
  ASSERT_TRUE(bench.call(block, {}));  // time 0: one step, no buffer
  block.set_parameter(1, r(0.5));
  bench.run.time = bench.run.delta;
  EXPECT_FALSE(bench.call(block, {}));
  EXPECT_EQ(bench.store[Bench::kFreeArea], 0);
}

TEST(Delay, BufferPositionsOutsideTheFreeAreaAreNeverUsed) {
  struct Positions {
    std::uint16_t start, current, end;
  };
  // Each set of start, current and end positions is invalid: below the free area, beyond the
  // store, current not on a cell boundary, or current at the end.
  for (Positions p : {Positions{8, 8, 24}, Positions{8000, 8000, 8400}, Positions{2048, 2050, 2064},
                      Positions{2048, 2064, 2064}}) {
    Bench bench;
    RecordView block = bench.block("DEL", {100, 0.5, 0}, 1);
    std::uint8_t* w = block.work_area();
    // The buffer positions sit at work-area bytes 4, 6 and 8, and the word at byte 10 is set to 1.
    store_u16(w + 4, p.start);
    store_u16(w + 6, p.current);
    store_u16(w + 8, p.end);
    store_i16(w + 10, 1);
    const std::vector<std::uint8_t> before = bench.store;
    bench.run.time = bench.run.delta;
    EXPECT_FALSE(bench.call(block, {})) << p.start;
    // A refused call writes nothing anywhere in the store.
    EXPECT_EQ(bench.store, before) << p.start;
  }
}

TEST(Delay, ProceedContinuesWithTheBufferOfTheStartRun) {
  Bench bench;
  RecordView block = bench.block("DEL", {100, 0.3, 0}, 1);
  // With a delay of three steps and input 5, the fourth output is the input of step 0.
  std::vector<Real> first = bench.steps(block, 4, none, [](Real) { return r(5); });
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(first[3].bits(), r(5).bits());
  // A time other than zero makes the call continue with the buffer the first run set up. The newly
  // latched 6 is stored, and the output is still the buffered 5.
  bench.run.time = r(0.4);  // a proceed run goes on without re-initialising
  block.set_work(0, r(6));
  ASSERT_TRUE(bench.call(block, {}));
  EXPECT_EQ(block.output().bits(), r(5).bits());
  EXPECT_EQ(bench.run.free_area_mark, Bench::kFreeArea + 8);
}

}  // namespace
}  // namespace korvel::sim::block_bench

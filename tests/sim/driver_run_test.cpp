/*
 * Runs whole models through RunDriver on the RunBench fixture. It checks the numeric lines on the
 * fake console, the printer bytes, run.time and the store after each run. RampBench wires a
 * constant of 1 into an integrator so that y equals t, and HaltBench feeds 0.5 - t into HLT. The
 * tests cover how many steps a start or proceed run evaluates, halts, calculation errors in blocks
 * and in the time, illegal structure, the output interval and x window, keys polled during a run,
 * and when proceed continues or starts over.
 */
#include <gtest/gtest.h>

#include "tests/support/run_bench.h"

namespace korvel::testing {
namespace {

using output::mode::kDisplay;
using sim::RunOutcome;

// Builds one numeric line: the time, then y, each through r() and rt(), ending with CR LF.
std::string line(double t, double y) {
  return rt(r(t)) + rt(r(y)) + "\r\n";
}

// A constant driving an integrator: y = t for DELTA 0.25 (exact in the format).
struct RampBench : RunBench {
  // Plot entry 0 with block 0 puts the time in the first column, and entry 1 shows the integrator.
  explicit RampBench(double final_time = 1.0) {
    block(1, "CON", {}, {1.0});
    block(2, "INT", {1}, {0.0});
    timing(0.25, final_time);
    plot(0, 0, 0.0, 100.0);
    plot(1, 2, 0.0, 1.0);
    EXPECT_TRUE(sort());
  }
};

// Each step is output before the time advances. After the step at 1 the time is 1.25, past the
// final time, and the run ends.
TEST(DriverRun, StartRunOutputsEveryStepUpToFinalTimeAndLeavesTimeOneStepBeyond) {
  RampBench b;
  EXPECT_EQ(b.start(), RunOutcome::kCompleted);
  EXPECT_EQ(b.console.screen(),
            line(0, 0) + line(0.25, 0.25) + line(0.5, 0.5) + line(0.75, 0.75) + line(1, 1));
  EXPECT_EQ(b.run.time, r(1.25));
}

// A final time of 0 still allows the step at 0. The time then moves to 0.25 and the run ends.
TEST(DriverRun, FinalTimeZeroEvaluatesExactlyOneStep) {
  RampBench b(0.0);
  EXPECT_EQ(b.start(), RunOutcome::kCompleted);
  EXPECT_EQ(b.console.screen(), line(0, 0));
  EXPECT_EQ(b.run.time, r(0.25));
}

// Proceed evaluates the step at the stored time 1.25 although it is past the final time, and
// leaves the time at 1.5.
TEST(DriverRun, ProceedAfterNormalEndEvaluatesOneStepBeyondFinalTime) {
  RampBench b;
  b.start();
  b.console.forget_screen();
  EXPECT_EQ(b.proceed(), RunOutcome::kCompleted);
  EXPECT_EQ(b.console.screen(), line(1.25, 1.25));
  EXPECT_EQ(b.run.time, r(1.5));
}

// The expected text repeats the same Real additions of 0.1 that the run makes, so the accumulated
// rounding matches bit for bit. The loop stops at the first t above 1, which must also be where
// the run leaves run.time.
TEST(DriverRun, TimeAdvancesByRepeatedAdditionOfDelta) {
  RunBench b;
  b.block(1, "TIM", {});
  b.timing(0.1, 1.0);
  b.plot(0, 1, -1.0, 2.0);
  ASSERT_TRUE(b.sort());
  EXPECT_EQ(b.start(), RunOutcome::kCompleted);
  std::string expected;
  Real t;
  while (compare(r(1.0), t) != Order::kLess) {
    expected += rt(t) + "\r\n";
    t = add(t, r(0.1)).value;
  }
  EXPECT_EQ(b.console.screen(), expected);
  EXPECT_EQ(b.run.time, t);
}

// HLT fed by 0.5 - t halts at t = 0.75 (zero is not negative).
struct HaltBench : RunBench {
  // SUM {2, -1} gives 0.5 - t: 0.5, 0.25 and 0, then -0.25 at t = 0.75, the first negative input.
  // That step's line is printed before the halt message, run.time stays 0.75, and proceed
  // evaluates 0.75 again and halts again.
  HaltBench() {
    block(1, "TIM", {});
    block(2, "CON", {}, {0.5});
    block(3, "SUM", {2, -1});
    block(4, "HLT", {3});
    timing(0.25, 5.0);
    plot(0, 0, 0.0, 100.0);
    plot(1, 4, -1.0, 1.0);
    EXPECT_TRUE(sort());
  }
};

TEST(DriverRun, HaltStopsAfterTheStepsOutputAndProceedRepeatsThatTime) {
  HaltBench b;
  const std::string halt = "\r\nHALT CONDITION IN BLOCK: " + it(4) + "\r\n";
  EXPECT_EQ(b.start(), RunOutcome::kStopped);
  EXPECT_EQ(b.console.screen(),
            line(0, 0.5) + line(0.25, 0.25) + line(0.5, 0) + line(0.75, -0.25) + halt);
  EXPECT_EQ(b.run.time, r(0.75));
  b.console.forget_screen();
  EXPECT_EQ(b.proceed(), RunOutcome::kStopped);
  EXPECT_EQ(b.console.screen(), line(0.75, -0.25) + halt);
}

// The driver starts an input sum from the first value instead of adding it
// to 0; that relies on 0 + v being v for every pattern.
TEST(DriverRun, AddingToZeroGivesEveryPatternBack) {
  // The patterns include the sign-bit zero 0x80000000, tiny patterns and all-ones patterns. Each
  // sum must succeed and keep every bit.
  for (std::uint32_t bits : {0x00000001u, 0x80000000u, 0x80000001u, 0x007FFFFFu, 0x3F800000u,
                             0x7FFFFFFFu, 0xFFFFFFFFu, 0xC0000000u, 0x00800000u}) {
    const RealResult sum = add(Real(), Real::from_bits(bits));
    EXPECT_TRUE(sum.ok);
    EXPECT_EQ(sum.value.bits(), bits);
  }
}

// 1e38 times 1e38 overflows at the first step, before any line is printed, so the error names
// block 7 and the time stays 0.
TEST(DriverRun, OverflowInABlockIsACalculationErrorOfThatBlock) {
  RunBench b;
  b.block(1, "CON", {}, {1e38});
  b.block(7, "GAI", {1}, {1e38});
  b.timing(1, 10);
  b.plot(0, 0, 0.0, 100.0);
  ASSERT_TRUE(b.sort());
  EXPECT_EQ(b.start(), RunOutcome::kStopped);
  EXPECT_EQ(b.console.screen(), "\r\nCALCULATION ERROR IN BLOCK: " + it(7) + "\r\n");
  EXPECT_EQ(b.run.time, Real());
}

// MAX has two inputs of 1e38. Their sum overflows even though MAX itself only compares the inputs,
// and the block is reported.
TEST(DriverRun, OverflowingInputSumFailsTheBlockEvenWhenItReadsInputsOneByOne) {
  RunBench b;
  b.block(1, "CON", {}, {1e38});
  b.block(2, "MAX", {1, 1});
  b.timing(1, 10);
  b.plot(0, 0, 0.0, 100.0);
  ASSERT_TRUE(b.sort());
  EXPECT_EQ(b.start(), RunOutcome::kStopped);
  EXPECT_EQ(b.console.screen(), "\r\nCALCULATION ERROR IN BLOCK: " + it(2) + "\r\n");
}

// The two INT inputs of 1e38 overflow as a sum. The screen shows a bare CALCULATION ERROR, then
// the one naming block 3, and after the stop the printer switch is off although it was on before
// the run.
TEST(DriverRun, OverflowingLatchedSumIsReportedTwice) {
  RunBench b;
  b.block(1, "CON", {}, {1e38});
  b.block(3, "INT", {1, 1}, {0.0});
  b.timing(1, 10);
  b.plot(0, 0, 0.0, 100.0);
  ASSERT_TRUE(b.sort());
  b.text.printer_on();
  EXPECT_EQ(b.start(), RunOutcome::kStopped);
  EXPECT_EQ(b.console.screen(),
            "\r\nCALCULATION ERROR\r\n\r\nCALCULATION ERROR IN BLOCK: " + it(3) + "\r\n");
  EXPECT_FALSE(b.text.printer_switch());
}

// Adding DELTA 1e38 to the time 1e38 overflows. Only the time-0 line is printed, the error names
// no block, and run.time keeps 1e38.
TEST(DriverRun, TimeOverflowStopsAndKeepsTheLastEvaluatedTime) {
  RunBench b;
  b.block(1, "TIM", {});
  b.timing(1e38, 1e38);
  b.plot(0, 0, 0.0, 0.0);
  ASSERT_TRUE(b.sort());
  EXPECT_EQ(b.start(), RunOutcome::kStopped);
  EXPECT_EQ(b.console.screen(), rt(Real()) + "\r\n\r\nCALCULATION ERROR\r\n");
  EXPECT_EQ(b.run.time, r(1e38));
}

// An empty model has nothing to run. In the second case the integrator's input names block 99, and
// the run is rejected before it rewrites anything: neither the plot entry for block 77 nor the
// input changes.
TEST(DriverRun, EmptyModelAndMissingInputAreIllegalStructureAndChangeNothing) {
  RunBench empty;
  EXPECT_EQ(empty.start(), RunOutcome::kStopped);
  EXPECT_EQ(empty.console.screen(), "\r\nILLEGAL STRUCTURE\r\n");

  RampBench b;
  b.plot(2, 77, 0.0, 1.0);
  // Point the integrator's input at a block that is not there.
  const RecordView integrator = b.store.record(b.store.find(2)->offset);
  store_i16(integrator.inputs(), 99);
  EXPECT_EQ(b.start(), RunOutcome::kStopped);
  EXPECT_EQ(b.console.screen(), "\r\nILLEGAL STRUCTURE\r\n");
  EXPECT_EQ(b.store.plot_entry(2).block, 77);
  EXPECT_EQ(integrator.input(0), 99);
}

// With a valid structure, the plot entry naming block 77 is emptied and stays empty after the run,
// while the other entries and block 2's input keep their values. The line holds the time and block
// 2.
TEST(DriverRun, PlotEntryOfAMissingBlockIsEmptyDuringTheRunAndAfterwards) {
  RampBench b(0.0);
  b.plot(1, 77, 0.0, 1.0);
  b.plot(2, 2, 0.0, 1.0);
  EXPECT_EQ(b.start(), RunOutcome::kCompleted);
  EXPECT_EQ(b.console.screen(), line(0, 0));
  EXPECT_EQ(b.store.plot_entry(1).block, kEmptyPlotEntry);
  EXPECT_EQ(b.store.plot_entry(0).block, 0);
  EXPECT_EQ(b.store.record(b.store.find(2)->offset).input(0), 1);
}

// Plot entry 0 is the time with range 0 to 10, so only steps inside that window print, although
// the run goes on to 20 and leaves the time at 21. Intervals 0, 1 and -3 print every such step,
// and 5 prints every fifth, counting from the reset counter at time 0.
TEST(DriverRun, XWindowAndOutputInterval) {
  struct Case {
    std::int16_t interval;
    std::vector<int> times;
  };
  for (const Case& c :
       {Case{0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, Case{1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        Case{5, {0, 5, 10}}, Case{-3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}}) {
    RunBench b;
    b.block(1, "TIM", {});
    b.timing(1, 20);
    b.plot(0, 0, 0.0, 10.0);
    ASSERT_TRUE(b.sort());
    b.run.output_interval = c.interval;
    b.run.interval_counter = 0;
    EXPECT_EQ(b.start(), RunOutcome::kCompleted);
    std::string expected;
    for (int t : c.times) expected += rt(r(t)) + "\r\n";
    EXPECT_EQ(b.console.screen(), expected) << "interval " << c.interval;
    EXPECT_EQ(b.run.time, r(21));
  }
}

// 'e' and 'E' each repeat one numeric line, here the lines for 0.5 and 0.75. 'x' and 'N' change
// nothing.
TEST(DriverRun, EchoKeysDoubleTheNumericLinesAndOtherKeysAreIgnored) {
  RampBench b;
  b.console.add_key('e', 1);
  b.console.add_key('E', 2);
  b.console.add_key('x', 3);
  b.console.add_key('N', 4);
  EXPECT_EQ(b.start(), RunOutcome::kCompleted);
  EXPECT_EQ(b.console.screen(), line(0, 0) + line(0.25, 0.25) + line(0.5, 0.5) + line(0.5, 0.5) +
                                    line(0.75, 0.75) + line(0.75, 0.75) + line(1, 1));
}

// With the printer on, every line goes to the printer and the echoed copy of the 0.25 line reaches
// only the screen. The completed run leaves the printer switch on.
TEST(DriverRun, EchoOfAPrinterRunReachesTheScreenOnly) {
  RampBench b(0.25);
  b.console.add_key('E', 1);
  b.text.printer_on();
  b.start();
  EXPECT_EQ(b.printer.bytes(), line(0, 0) + line(0.25, 0.25));
  EXPECT_EQ(b.console.screen(), line(0.25, 0.25));
  EXPECT_TRUE(b.text.printer_switch());
}

// A blank key stops the run after the current step's line, and run.time stays at that step, 0.25.
TEST(DriverRun, BlankInterruptsAfterTheStepsOutput) {
  RampBench b;
  b.console.add_key(' ', 2);
  EXPECT_EQ(b.start(), RunOutcome::kStopped);
  EXPECT_EQ(b.console.screen(),
            line(0, 0) + line(0.25, 0.25) + "\r\nCALCULATIONS INTERRUPTED\r\n\n");
  EXPECT_EQ(b.run.time, r(0.25));

  // In display mode the interrupted run leaves the screen empty, message included.
  RampBench display;
  display.console.add_key(' ', 1);
  EXPECT_EQ(display.start(kDisplay), RunOutcome::kStopped);
  EXPECT_EQ(display.console.screen(), "");
}

// The line at 0.5 still reads 0.5, so proceed went on from the integrator's state instead of
// restarting. Adding block 3 and sorting again makes the next proceed start at time 0, where the
// integrator now rises by 2 * 0.25 = 0.5 per step.
TEST(DriverRun, ProceedContinuesAfterParameterChangesButStartsAnewAfterAStructureChange) {
  RampBench b(0.25);
  b.start();
  b.store.record(b.store.find(1)->offset).set_parameter(0, r(2.0));
  b.console.forget_screen();
  EXPECT_EQ(b.proceed(), RunOutcome::kCompleted);
  EXPECT_EQ(b.console.screen(), line(0.5, 0.5));

  b.block(3, "GAI", {2}, {1.0});
  ASSERT_TRUE(b.sort());
  b.console.forget_screen();
  EXPECT_EQ(b.proceed(), RunOutcome::kCompleted);
  EXPECT_EQ(b.console.screen(), line(0, 0) + line(0.25, 0.5));
}

}  // namespace
}  // namespace korvel::testing

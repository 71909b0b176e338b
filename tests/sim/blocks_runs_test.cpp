// Block routines inside whole runs: inverted inputs, the order history
// blocks see, tables found through the run plan, delay buffers across runs.
#include <gtest/gtest.h>

#include "tests/support/run_bench.h"

namespace korvel::testing {
namespace {

using sim::RunOutcome;

// Builds the expected console text for numeric output. Each value goes through r() and rt(), so it
// must be exact in the format, and each row ends with CR LF.
std::string lines(const std::vector<std::vector<double>>& rows) {
  std::string text;
  for (const auto& row : rows) {
    for (double v : row) text += rt(r(v));
    text += "\r\n";
  }
  return text;
}

// A negative input number feeds the negated output of that block. SUM gets 3 - 3 = 0, MAX sees -1
// and -3 and gives -1, and MIN gives -3. With final time 0 only the step at time 0 runs, and plot
// entry 0 is block 6, so the single line holds the three outputs.
TEST(BlockRuns, InvertedInputsReachSumMaxAndMin) {
  RunBench b;
  b.block(2, "CON", {}, {1});
  b.block(3, "CON", {}, {3});
  b.block(5, "CON", {}, {3});
  b.block(6, "SUM", {3, -5});
  b.block(7, "MAX", {-2, -5});
  b.block(8, "MIN", {-2, -5});
  b.timing(1, 0);
  b.plot(0, 6, -10, 10);
  b.plot(1, 7, -10, 10);
  b.plot(2, 8, -10, 10);
  ASSERT_TRUE(b.sort());
  EXPECT_EQ(b.start(), RunOutcome::kCompleted);
  EXPECT_EQ(b.console.screen(), lines({{0, -1, -3}}));
  EXPECT_EQ(b.output_of(6).bits(), 0u);  // the zero pattern, not a negative zero
}

TEST(BlockRuns, FlipFlopSeesTheClockOfThePreviousStep) {
  RunBench b;
  b.block(1, "CLK", {}, {1});
  b.block(2, "CON", {}, {1});
  // The data input is the constant 1 and the block starts from its parameter 0, so its output
  // changes once, from 0 to 1.
  b.block(3, "DFF", {1, 2}, {0});
  b.timing(0.25, 2);
  b.plot(0, 0, 0, 10);
  b.plot(1, 1, -1, 2);
  b.plot(2, 3, -1, 2);
  ASSERT_TRUE(b.sort());
  EXPECT_EQ(b.start(), RunOutcome::kCompleted);
  // The clock falls at t = 0.75; the flip-flop sees it one step later.
  EXPECT_EQ(b.console.screen(), lines({{0, 1, 0},
                                       {0.25, 1, 0},
                                       {0.5, 1, 0},
                                       {0.75, 0, 0},
                                       {1, 0, 1},
                                       {1.25, 1, 1},
                                       {1.5, 1, 1},
                                       {1.75, 0, 1},
                                       {2, 0, 1}}));
}

TEST(BlockRuns, FndReadsTheTableOfItsFncBlockAndFailsOnAnyOtherBlock) {
  RunBench b;
  b.block(1, "TIM", {});
  // The table points are (0,0), (1,10) and (2,0). FND block 3 reads the table at the negated time,
  // so -0.5 and -1 extrapolate along the first segment to -5 and -10.
  b.block(2, "FNC", {1}, {0, 0, 1, 10, 2, 0});
  b.block(3, "FND", {-1}, {2});
  b.timing(0.5, 1);
  b.plot(0, 0, 0, 10);
  b.plot(1, 2, -20, 20);
  b.plot(2, 3, -20, 20);
  ASSERT_TRUE(b.sort());
  EXPECT_EQ(b.start(), RunOutcome::kCompleted);
  EXPECT_EQ(b.console.screen(), lines({{0, 0, 0}, {0.5, 5, -5}, {1, 10, -10}}));

  // Block 3 is given again with parameter 1. After the new sort the run stops at its first step,
  // before any line is printed, so the screen holds only the message.
  b.block(3, "FND", {-1}, {1});  // names the TIM block
  b.plot(2, 3, -20, 20);
  ASSERT_TRUE(b.sort());
  // The screen text accumulates across runs, so it is cleared here to compare only the second run.
  b.console.forget_screen();
  EXPECT_EQ(b.start(), RunOutcome::kStopped);
  EXPECT_EQ(b.console.screen(), "\r\nCALCULATION ERROR IN BLOCK: " + it(3) + "\r\n");
}

TEST(BlockRuns, DelayBufferCarriesOverIntoAProceedRun) {
  RunBench b;
  b.block(1, "TIM", {});
  // The -1 is the output while the delay fills: -1 for times 0, 0.25 and 0.5, then the input from
  // 0.75 earlier.
  b.block(2, "DEL", {1}, {100, 0.75, -1});  // three steps of 0.25
  b.timing(0.25, 1);
  b.plot(0, 0, 0, 10);
  b.plot(1, 2, -10, 10);
  ASSERT_TRUE(b.sort());
  EXPECT_EQ(b.start(), RunOutcome::kCompleted);
  // The first run left the time at 1.25, one step past its final time. The proceed run therefore
  // evaluates 1.25 and 1.5, and their values 0.5 and 0.75 show that the buffer kept its earlier
  // inputs.
  b.store.set_final_time(r(1.5));
  EXPECT_EQ(b.proceed(), RunOutcome::kCompleted);
  EXPECT_EQ(
      b.console.screen(),
      lines({{0, -1}, {0.25, -1}, {0.5, -1}, {0.75, 0}, {1, 0.25}, {1.25, 0.5}, {1.5, 0.75}}));
}

TEST(BlockRuns, NoiseRestartsEachStartRunUnlessInProceedMode) {
  RunBench b;
  b.block(1, "NOI", {});
  b.block(2, "NOI", {});
  b.timing(1, 1);
  b.plot(0, 1, -1, 1);
  b.plot(1, 2, -1, 1);
  ASSERT_TRUE(b.sort());
  // Both start runs restart the two generators, so their screens match. Proceed mode keeps each
  // generator's state, so the third run goes on from where the second left off.
  b.start();
  const std::string first = b.console.screen();
  b.console.forget_screen();
  b.start();
  EXPECT_EQ(b.console.screen(), first);
  b.run.noise_mode = sim::NoiseMode::kProceed;
  b.console.forget_screen();
  b.start();
  EXPECT_NE(b.console.screen(), first);
  // The first line holds one 14-character field per block. The two fields match because both
  // generators follow the same sequence.
  EXPECT_EQ(b.console.screen().substr(0, 14),
            b.console.screen().substr(14, 14));  // both blocks alike
}

TEST(BlockRuns, MissingDevicesReportAtEveryStep) {
  RunBench b;
  // No device answers this block in the bench, so each step writes NOT PRESENT before its line and
  // the block outputs 0. The run still completes.
  b.block(1, "AIN", {}, {0});
  b.timing(1, 1);
  b.plot(0, 0, 0, 10);
  b.plot(1, 1, -1, 1);
  ASSERT_TRUE(b.sort());
  EXPECT_EQ(b.start(), RunOutcome::kCompleted);
  EXPECT_EQ(b.console.screen(),
            "\r\nNOT PRESENT\r\n" + lines({{0, 0}}) + "\r\nNOT PRESENT\r\n" + lines({{1, 0}}));
}

}  // namespace
}  // namespace korvel::testing

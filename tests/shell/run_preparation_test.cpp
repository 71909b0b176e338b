/*
 * Tests prepare_run on a command line ending in CR. It reads an output interval after a colon and
 * resets the interval counter. It refuses an unreadable interval or an unsorted model, and then
 * keeps the old interval.
 */
#include "korvel/shell/run_preparation.h"

#include <gtest/gtest.h>

#include <string>

#include "korvel/platform/scripted/scripted_machine.h"
#include "korvel/shell/program.h"

namespace korvel {
namespace {

class RunPreparation : public ::testing::Test {
 protected:
  // The model starts sorted, so only the typed interval decides the outcome unless a test changes
  // it.
  RunPreparation() : program(machine.machine()) { program.model.set_sorted(true); }

  bool prepare(const std::string& typed) {
    // Commands reach prepare_run as typed lines, so the CR terminator is appended here.
    program.shell.command_line = typed + "\r";
    return prepare_run(program);
  }

  platform::ScriptedMachine machine;
  Program program;
};

TEST_F(RunPreparation, OutputIntervalAfterColon) {
  struct Case {
    const char* typed;
    std::int16_t interval;
  };
  // Only text after a colon is read: "SDx5" has none and gives 0, while "SY3:4" gives 4. Negative
  // and zero intervals are accepted.
  const Case cases[] = {
      {"SD", 0},   {"SD:5", 5}, {"SNP:20", 20}, {"SY3:4", 4}, {"SD:-3", -3},
      {"SD:0", 0}, {"SNP", 0},  {"SDx5", 0},    {"SY:4", 4},  {"PNP:999", 999},
  };
  for (const Case& c : cases) {
    // Non-zero values are set before each case, so a reset to the typed interval and a zero
    // counter are visible.
    program.run.output_interval = 77;
    program.run.interval_counter = 9;
    EXPECT_TRUE(prepare(c.typed)) << c.typed;
    EXPECT_EQ(program.run.output_interval, c.interval) << c.typed;
    EXPECT_EQ(program.run.interval_counter, 0) << c.typed;
  }
  EXPECT_EQ(machine.console.screen(), "");
}

TEST_F(RunPreparation, UnreadableIntervalRefusesAndKeepsTheOldOne) {
  program.run.output_interval = 12;
  // A refusal switches the printer off, and nothing reaches the screen.
  program.text.printer_on();
  EXPECT_FALSE(prepare("SD:X"));
  EXPECT_EQ(program.run.output_interval, 12);
  EXPECT_FALSE(program.text.printer_switch());
  EXPECT_EQ(machine.console.screen(), "");
}

TEST_F(RunPreparation, UnsortedModelIsRefused) {
  program.model.set_sorted(false);
  EXPECT_FALSE(prepare("SD:5"));
  // The screen then holds the unsorted-model message followed by the refusal text.
  refuse_command(program);
  EXPECT_EQ(machine.console.screen(),
            "\r\n\nCANNOT CALCULATE UNSORTED MODEL\r\n\nCHANGE STRUCTURE\r\n"
            "\r\nILLEGAL COMMAND, TRY AGAIN\r\n");
}

}  // namespace
}  // namespace korvel

/*
 * Checks the multi-run dialogue, which asks for a block, a parameter, start and end values, a step
 * size and an output device, and then repeats the run with that parameter stepped. sweep_model
 * gives a constant feeding a limiter and a halt block, with four steps per run. parameter() reads
 * the stored value back through the model's find and record lookups, so each test sees the last
 * value the sweep wrote.
 */
#include <string>

#include "korvel/model/sorting.h"
#include "tests/session/session.h"
#include "tests/support/model_records.h"
#include "tests/support/values.h"

namespace korvel::testing {
namespace {

constexpr std::string_view kTitle =
    "\r\n\nMULTI RUN\r\n\r\nWith one parameter of one block varying \r\n\nWHAT BLOCK: ";
constexpr std::string_view kWhichParameter = "\r\nWHICH PARAMETER: ";
constexpr std::string_view kDevice =
    "\r\nWHAT OUTPUT DEVICE\r\n(D=Display, Y or Y1 or ... Y4 = Line Plot): ";

void sweep_model(Program& p) {
  add_record(p.model, 1, "CON", {}, {0.0});
  add_record(p.model, 5, "LIM", {1}, {0.0, 1.0});
  add_record(p.model, 9, "HLT", {1});
  p.model.set_delta(r(1));
  p.model.set_final_time(r(3));
  set_plot(p.model, 0, 0, 0.0, 10.0);
  // Y entries empty: the zero-filled ones would plot the time over a zero range.
  for (int e = 1; e < 5; ++e) set_plot(p.model, e, kEmptyPlotEntry, 0.0, 0.0);
  sort_model(p.model, p.text);
}

// The index is 0-based: typed parameter 2 of block 5 is read back with index 1.
Real parameter(Session& session, std::int16_t block, int index) {
  ModelStore& model = session.program().model;
  return model.record(model.find(block)->offset).parameter(index);
}

TEST(MultiRun, SweepRunsUntilTheNextValuePassesTheEndValue) {
  Session session;
  session.before_start_menu(sweep_model);
  // The empty answer to WHICH PARAMETER still leads on, and the sweep ends with the last value
  // used left in parameter 0 of block 1.
  session.type_lines({"N", "MR", "1", "", "1", "3", "0.7", "D", "", "V", "1", ""});
  session.run();
  EXPECT_BYTES(session.reply(1), kTitle);
  EXPECT_BYTES(session.reply(2), kWhichParameter);
  EXPECT_BYTES(session.reply(3), "\r\nPARAMETER START VALUE: ");
  EXPECT_BYTES(session.reply(4), "\r\nPARAMETER END VALUE: ");
  EXPECT_BYTES(session.reply(5), "\r\nPARAMETER STEP SIZE: ");
  EXPECT_BYTES(session.reply(6), kDevice);
  EXPECT_BYTES(session.reply(7), "");
  EXPECT_BYTES(session.reply(8), kPrompt);
  // Runs at 1, 1.7 and 2.4; 3.1 passes the end value.
  const Real last = add(add(r(1), r(0.7)).value, r(0.7)).value;
  EXPECT_EQ(parameter(session, 1, 0), last);
  // V then 1 shows block 1's output, the constant holding the last swept value.
  EXPECT_BYTES(session.reply(10), "\r\n" + it(1) + rt(last) + "\r\n\r\n:");
}

TEST(MultiRun, RefusedAnswersAreAskedAgain) {
  Session session;
  session.before_start_menu(sweep_model);
  // x and 7 are refused as blocks, 3 as a parameter of block 5 (which restarts at WHAT BLOCK), and
  // y as a start value.
  session.type_lines({"N", "MR", "x", "7", "5", "3", "5", "2", "y", "1.5", "", "", "Y3", ""});
  session.run();
  const std::string illegal_block = "\r\n\nILLEGAL BLOCK NUMBER, TRY AGAIN\r\n\r\n\nWHAT BLOCK: ";
  EXPECT_BYTES(session.reply(2), illegal_block);
  EXPECT_BYTES(session.reply(3), illegal_block);
  EXPECT_BYTES(session.reply(5), "\r\n\nILLEGAL PARAMETER, TRY AGAIN!\r\n\r\n\nWHAT BLOCK: ");
  EXPECT_BYTES(session.reply(8), "\r\n\nERROR, TYPE AGAIN\r\n\n\r\nPARAMETER START VALUE: ");
  // Start 1.5, end 0 (empty), step 0 (empty): exactly one run, at the start value.
  EXPECT_EQ(parameter(session, 5, 1), r(1.5));
  EXPECT_EQ(session.program().run.output_interval, 0);
}

TEST(MultiRun, AStoppedRunEndsTheSweep) {
  Session session;
  session.before_start_menu(sweep_model);
  // HLT halts once the constant is negative: the run at -1 stops the sweep.
  session.type_lines({"N", "MR", "1", "1", "1", "3", "-2", "D", ""});
  session.run();
  EXPECT_BYTES(session.reply(7), "\r\nHALT CONDITION IN BLOCK: " + it(9) + "\r\n");
  // The parameter stays at -1, the value of the run that halted.
  EXPECT_EQ(parameter(session, 1, 0), r(-1));
}

TEST(MultiRun, AZeroStepRepeatsUntilTheBlankKey) {
  Session session;
  session.before_start_menu(sweep_model);
  // Four steps per run: the sixth poll falls into the second run.
  session.type_lines({"N", "MR", "1", "1", "0.5", "3", "0", "D"}).key(' ', 6).type("");
  session.run();
  EXPECT_BYTES(session.reply(7), "");  // no message on the display
  EXPECT_BYTES(session.reply(8), kPrompt);
  EXPECT_EQ(parameter(session, 1, 0), r(0.5));
  // With four polls per run, poll 6 is the second poll of the second run at 0.5, where the time
  // has reached 1.
  EXPECT_EQ(session.program().run.time, r(1));
}

TEST(MultiRun, UnsortedModelIsRefusedAfterTheDialogue) {
  Session session;
  session.before_start_menu([](Program& p) { add_record(p.model, 1, "CON", {}, {0.0}); });
  // The whole dialogue is answered before the run is refused, and the parameter keeps its stored
  // zero.
  session.type_lines({"N", "MR", "1", "", "", "", "", "D", ""});
  session.run();
  EXPECT_BYTES(session.reply(1),
               "\r\n\nMULTI RUN\r\n\r\n\nCANNOT CALCULATE UNSORTED MODEL\r\n\nCHANGE "
               "STRUCTURE\r\n\r\nWith one parameter of one block varying \r\n\nWHAT BLOCK: ");
  EXPECT_BYTES(session.reply(7), "\r\nCAN NOT CALCULATE NOT SORTED MODEL!\r\n");
  EXPECT_EQ(parameter(session, 1, 0), Real());
}

}  // namespace
}  // namespace korvel::testing

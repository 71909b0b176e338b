/*
 * Checks the run commands on whole sessions. Each test either places a model through
 * before_start_menu and answers N, or types the model in. It then compares reply(i), where i
 * counts typed lines from the start-menu answer. Expected bytes come from numeric() and
 * plot_lines(), which render rows from the kTimes, kOutputs and kMarks tables, and from legend(),
 * which reuses the TB listing the session printed. The cases cover screen and printer forms,
 * output intervals, refusals, keys polled during a run, a calculation error, the noise sequence,
 * and the display and plotter runs.
 */
#include <string>

#include "korvel/model/sorting.h"
#include "tests/session/session.h"
#include "tests/support/model_records.h"
#include "tests/support/values.h"

namespace korvel::testing {
namespace {

constexpr std::string_view kStart = "\r\nSTART OF SIMULATION\r\n";
constexpr std::string_view kProceed = "\r\nPROCEED SIMULATIONS\r\n";

std::string s(std::string_view v) {
  return std::string(v);
}

// The typical model: a constant driving an integrator with negative
// feedback through a gain; DELTA 0.5 keeps every value exact.
void typical_model(Program& p) {
  add_record(p.model, 1, "CON", {}, {1.0});
  add_record(p.model, 2, "INT", {1, -3}, {0.0});
  add_record(p.model, 3, "GAI", {2}, {1.0});
  p.model.set_delta(r(0.5));
  p.model.set_final_time(r(2.0));
  set_plot(p.model, 0, 0, 0.0, 10.0);
  set_plot(p.model, 1, 2, 0.0, 1.0);
  for (int e = 2; e < 5; ++e) set_plot(p.model, e, kEmptyPlotEntry, 0.0, 0.0);
  // Sorting comes last because an unsorted store is refused by the run commands, as
  // OutputIntervalAndRefusals shows.
  sort_model(p.model, p.text);
}

// Times and outputs of block 2 at 0, 0.5, ..., 2.0, then the proceed step 2.5.
constexpr double kTimes[] = {0, 0.5, 1.0, 1.5, 2.0, 2.5};
constexpr double kOutputs[] = {0, 0.5, 0.625, 0.78125, 0.8515625, 0.908203125};
// Column of the '*' for each step; at column 0 it overwrites the left border 'I'.
constexpr int kMarks[] = {0, 40, 49, 62, 67, 72};

// Lines for steps from to to inclusive, taking every every-th one: numeric(0, 4, 2) gives the
// lines for times 0, 1.0 and 2.0.
std::string numeric(int from, int to, int every = 1) {
  std::string lines;
  for (int i = from; i <= to; i += every) lines += rt(r(kTimes[i])) + rt(r(kOutputs[i])) + "\r\n";
  return lines;
}

// Rows are 80 columns with 'I' at columns 0 and 79; printer rows pass CR LF as end, while screen
// rows have none.
std::string plot_lines(int from, int to, std::string_view end = "") {
  std::string lines;
  for (int i = from; i <= to; ++i) {
    std::string row(80, ' ');
    row[0] = row[79] = 'I';
    row[kMarks[i]] = '*';
    lines += row + s(end);
  }
  return lines;
}

// The legend is the TB listing typed earlier in the session (reply 1 unless
// given).
std::string legend(const Session& session, std::size_t tb_line = 1) {
  std::string tb = session.reply(tb_line);
  // Cuts the trailing prompt off the TB reply and ends the listing with CR LF, the form the runs
  // repeat it in.
  return tb.substr(0, tb.size() - kPrompt.size()) + "\r\n";
}

TEST(RunCommands, TypicalUseWithNumericPrintPlotAndProceed) {
  Session session;
  session.type_lines({"K", "1,CON", "2,INT,1,-3", "3,GAI,2", "", "1,1", "3,1", "", "0,0,10",
                      "2,0,1", "", "", "", "0.5,2", "TB", "SN", "SP", "PN"});
  session.run();
  const std::string tb = legend(session, 14);
  EXPECT_BYTES(session.reply(15), s(kStart) + tb + numeric(0, 4) + s(kPrompt));
  EXPECT_BYTES(session.reply(16), s(kStart) + tb + plot_lines(0, 4) + s(kPrompt));
  EXPECT_BYTES(session.reply(17), s(kProceed) + tb + numeric(5, 5) + s(kPrompt));
  EXPECT_EQ(numeric(1, 1), "   0.5000000     0.5000000  \r\n");
  EXPECT_PRINTER(session, "");
  EXPECT_FALSE(session.program().shell.nothing_calculated);
}

TEST(RunCommands, PrinterFormsSendLegendAndLinesToThePrinterOnly) {
  Session session;
  session.before_start_menu(typical_model);
  // Lowercase snp is accepted, and SPP:4 takes every fourth step, so the printer gets only the
  // rows for times 0 and 2.0 while the screen shows just the banner and the prompt.
  session.type_lines({"N", "TB", "snp", "SPP:4"});
  session.run();
  EXPECT_BYTES(session.reply(2), s(kStart) + s(kPrompt));
  EXPECT_BYTES(session.reply(3), s(kStart) + s(kPrompt));
  const std::string tb = legend(session);
  EXPECT_PRINTER(session,
                 tb + numeric(0, 4) + tb + plot_lines(0, 0, "\r\n") + plot_lines(4, 4, "\r\n"));
  EXPECT_FALSE(session.program().text.printer_switch());
}

TEST(RunCommands, OutputIntervalAndRefusals) {
  Session session;
  session.before_start_menu(typical_model);
  // SN:2 keeps every second step; SN:x is refused as an illegal command.
  session.type_lines({"N", "TB", "SN:2", "SN:x"});
  session.run();
  EXPECT_BYTES(session.reply(2), s(kStart) + legend(session) + numeric(0, 4, 2) + s(kPrompt));
  EXPECT_BYTES(session.reply(3), s(kIllegalCommand) + s(kPrompt));

  Session unsorted;
  unsorted.before_start_menu([](Program& p) { add_record(p.model, 1, "CON", {}, {1.0}); });
  unsorted.type_lines({"N", "PP"});
  unsorted.run();
  EXPECT_BYTES(unsorted.reply(1),
               "\r\n\nCANNOT CALCULATE UNSORTED MODEL\r\n\nCHANGE STRUCTURE\r\n" +
                   s(kIllegalCommand) + s(kPrompt));
}

TEST(RunCommands, KeysDuringARun) {
  Session session;
  session.before_start_menu(typical_model);
  // E reaches the first poll and the blank the third; the expected bytes print the 0.5 and 1.0
  // lines twice each before CALCULATIONS INTERRUPTED.
  session.type_lines({"N", "TB", "SN"}).key('E', 1).key(' ', 3);
  session.run();
  EXPECT_BYTES(session.reply(2), s(kStart) + legend(session) + numeric(0, 1) + numeric(1, 2) +
                                     numeric(2, 2) + "\r\nCALCULATIONS INTERRUPTED\r\n\n" +
                                     s(kPrompt));
}

TEST(RunCommands, CalculationErrorEndsTheRunAndTheCommand) {
  Session session;
  session.before_start_menu([](Program& p) {
    add_record(p.model, 1, "CON", {}, {1e38});
    add_record(p.model, 12, "GAI", {1}, {4.0});
    set_plot(p.model, 0, 0, 0.0, 10.0);
    for (int e = 1; e < 5; ++e) set_plot(p.model, e, kEmptyPlotEntry, 0.0, 0.0);
    sort_model(p.model, p.text);
  });
  session.type_lines({"N", "TB", "SNP"});
  session.run();
  EXPECT_BYTES(session.reply(2),
               s(kStart) + "\r\nCALCULATION ERROR IN BLOCK: " + it(12) + "\r\n" + s(kPrompt));
  // The printer holds only the legend, written before the failing step, and no result line.
  EXPECT_PRINTER(session, legend(session));
}

TEST(RunCommands, NoiseModeProceedContinuesTheSequenceInTheNextStartRun) {
  const auto noise_model = [](Program& p) {
    add_record(p.model, 1, "NOI", {});
    p.model.set_delta(r(1));
    p.model.set_final_time(r(1));
    set_plot(p.model, 0, 1, -1.0, 1.0);
    for (int e = 1; e < 5; ++e) set_plot(p.model, e, kEmptyPlotEntry, 0.0, 0.0);
    sort_model(p.model, p.text);
  };
  // States 6808, 3355 in the first run; 9338, 613 when the second continues.
  const auto line = [](int state) {
    // Maps a state in 0..32767 onto -1..1 with the program's Real arithmetic: state 6808 gives
    // 13616/32767 - 1.
    return rt(subtract(divide(r(2.0 * state), r(32767)).value, r(1)).value) + "\r\n";
  };
  Session session;
  session.before_start_menu(noise_model);
  // NP lets the next SN carry the sequence on, and after NR the third SN repeats the first run's
  // values, so replies 1 and 5 match.
  session.type_lines({"N", "SN", "NP", "SN", "NR", "SN"});
  session.run();
  const std::string first = line(6808) + line(3355);
  EXPECT_NE(session.reply(1).find(first + s(kPrompt)), std::string::npos);
  EXPECT_NE(session.reply(3).find(line(9338) + line(613) + s(kPrompt)), std::string::npos);
  EXPECT_NE(session.reply(5).find(first + s(kPrompt)), std::string::npos);
}

}  // namespace
}  // namespace korvel::testing

namespace korvel::testing {
namespace {

TEST(RunCommands, DisplayAndPlotterRunsRunWithoutTheirDevicesYet) {
  Session session;
  session.before_start_menu(typical_model);
  // SY5 is refused after the start banner; V then 0 shows block 0, the time.
  session.type_lines({"N", "SD", "", "PD:2", "", "SY5", "PY3", "V", "0", ""});
  session.run();
  EXPECT_BYTES(session.reply(1), kStart);
  EXPECT_BYTES(session.reply(2), kPrompt);
  EXPECT_BYTES(session.reply(3), kProceed);
  EXPECT_BYTES(session.reply(5), s(kStart) + s(kIllegalCommand) + s(kPrompt));
  EXPECT_BYTES(session.reply(6), s(kProceed) + s(kPrompt));
  // SD ended at 2.5, PD evaluated 2.5 once more beyond the final time, PY3 once again.
  EXPECT_BYTES(session.reply(8), "\r\n" + it(0) + rt(r(3.5)) + "\r\n\r\n:");
}

}  // namespace
}  // namespace korvel::testing

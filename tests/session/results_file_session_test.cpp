/*
 * Runs simulations whose results go to a disk file through SF and checks the file byte for byte,
 * then replays such a file through a DAT block. results_model fixes plot entries over a TIM, a GAI
 * and a CON block. expected_results rebuilds the file that model should produce: four 72-byte
 * heading lines, then one 72-byte record per output point, with a 14-wide field for each of the
 * five entries. Further tests cover a full disk, empty and blank names, a name that is not a plain
 * file, and data files out of layout.
 */
#include <string>

#include "korvel/model/sorting.h"
#include "tests/session/session.h"
#include "tests/support/model_records.h"
#include "tests/support/values.h"

namespace korvel::testing {
namespace {

constexpr std::string_view kResultsName = "\r\nRESULTS TO FILE\r\nTYPE FILE NAME\r\n*";
constexpr std::string_view kStart = "\r\nSTART OF SIMULATION\r\n";
constexpr std::string_view kDiskFull = "\r\nDISK FULL\r\n";

std::string s(std::string_view v) {
  return std::string(v);
}

// Cuts or extends text to exactly width characters, since resize does both and fills with blanks.
std::string padded(std::string_view text, std::size_t width) {
  std::string out(text);
  out.resize(width, ' ');
  return out;
}

// X the time from 0 to 2 with DELTA 1 over FINAL TIME `final_time`; Y1 block
// 5 (-150 t, whose real text starts with its sign), Y2 empty, Y3 block 7
// (0.0025).
void results_model(Program& p, double final_time) {
  add_record(p.model, 1, "TIM", {});
  // GAI block 5 reads the time from block 1 with gain -150, so its output at time t is -150 t.
  add_record(p.model, 5, "GAI", {1}, {-150});
  add_record(p.model, 7, "CON", {}, {0.0025});
  p.model.set_delta(r(1));
  p.model.set_final_time(r(final_time));
  set_plot(p.model, 0, 0, 0.0, 2.0);
  set_plot(p.model, 1, 5, -1000, 1000);
  set_plot(p.model, 2, kEmptyPlotEntry, 0, 0);
  set_plot(p.model, 3, 7, 0, 1);
  set_plot(p.model, 4, kEmptyPlotEntry, 0, 0);
  sort_model(p.model, p.text);
  p.shell.model_file_name = "EIGHTCHR";
}

// The file of the model above, written from the layout of each record.
std::string expected_results(int points) {
  // The date and model-name line adds up to 70 characters, with the name padded to 15 and followed
  // by two blanks, then CR LF for 72.
  std::string file = "=KORVEL RESULTS - DATE:" + s(" ") + "12" + "  " + " 1" + "  " + "84" +
                     std::string(7, ' ') + "MODEL FILE:" + " " + padded("EIGHTCHR", 15) + "  " +
                     "\r\n";
  file += padded("=PLOTBLOCKS", 70) + "\r\n";
  // The X entry's 0 is placed directly, and the numbers of Y1 and Y3 go into 7-wide fields at 17
  // and 45, that is 3 plus 14 and 3 plus 42. The empty Y2 and Y4 slots stay blank.
  std::string numbers = padded("=", 70);
  numbers[8] = '0';
  numbers.replace(3 + 14, 7, it(5));
  numbers.replace(3 + 42, 7, it(7));
  file += numbers + "\r\n";
  file += padded("=", 70) + "\r\n";
  for (int t = 0; t < points; ++t) {
    // Each record is five 14-wide fields and CR LF: the time, -150 t, blanks for Y2, 0.0025, and
    // blanks for Y4.
    file += rt(r(t)) + rt(r(-150.0 * t)) + std::string(14, ' ') + rt(r(0.0025)) +
            std::string(14, ' ') + "\r\n";
  }
  return file;
}

TEST(ResultsFile, HeadingAndOneRecordPerOutputPoint) {
  Session session;
  session.before_start_menu([](Program& p) { results_model(p, 2); });
  session.type_lines({"N", "SF", "RUN.RES", "", "TT"});
  session.run();
  EXPECT_BYTES(session.reply(1), s(kResultsName));
  EXPECT_BYTES(session.reply(2), s(kStart));
  EXPECT_BYTES(session.reply(3), s(kPrompt));
  const std::string file = session.file("RUN.RES");
  // Points at times 0, 1 and 2 give seven 72-byte lines: 4 times 72 plus 3 times 72 is 504.
  EXPECT_EQ(file.size(), 504u);
  EXPECT_BYTES(file, expected_results(3));
  // The model name starts at byte 53, the length of the text before it, and fills 15 characters
  // plus 2 blanks.
  EXPECT_EQ(file.substr(53, 17), "EIGHTCHR         ");
  // A negative value starts its field with the sign itself, not a blank.
  EXPECT_EQ(rt(r(-150)).front(), '-');
}

TEST(ResultsFile, FullDiskKeepsTheRecordsWrittenAndEndsTheRun) {
  Session session;
  session.before_start_menu([](Program& p) { results_model(p, 2); });
  // 431 bytes hold the four heading lines and the first record, 360 bytes. The second record would
  // end at byte 432, one past the room.
  session.machine().set_disk_room(6 * 72 - 1);
  session.type_lines({"N", "SF:1", "RUN.RES", "", "V", "1"});
  session.run();
  EXPECT_BYTES(session.reply(2), s(kStart) + s(kDiskFull));
  EXPECT_BYTES(session.file("RUN.RES"), expected_results(1));
  // The run ended at the failed point without advancing the time.
  EXPECT_BYTES(session.reply(5), "\r\n" + it(1) + rt(r(1)) + "\r\n\r\n:");
}

TEST(ResultsFile, EmptyNameDoesNothingAndAnUnsortedModelLeavesAnEmptyFile) {
  Session session;
  session.put_file("OLD.RES", "old results");
  // The first SF gets an empty name and returns to the prompt. The second names the existing
  // OLD.RES, followed by Y.
  session.type_lines({"N", "SF", "", "SF", "OLD.RES", "Y"});
  session.run();
  EXPECT_BYTES(session.reply(2), s(kPrompt));
  EXPECT_BYTES(session.reply(5), "\r\n\nCANNOT CALCULATE UNSORTED MODEL\r\n\nCHANGE STRUCTURE\r\n" +
                                     s(kIllegalCommand) + s(kPrompt));
  // OLD.RES is emptied even though no run takes place, and its name is kept as the results file
  // name.
  EXPECT_EQ(session.file("OLD.RES"), "");
  EXPECT_EQ(session.program().file_state.results_file_name, "OLD.RES");
}

TEST(ResultsFile, BlankNameIsAFileErrorAndTheDialogueStartsAgain) {
  Session session;
  // A name of two blanks and A: each count as file errors and bring the name prompt back; the
  // empty line then leaves.
  session.type_lines({"N", "SF", "  ", "A:", ""});
  session.run();
  EXPECT_BYTES(session.reply(2), "\r\nFILE ERROR, TRY AGAIN\r\n" + s(kResultsName));
  EXPECT_BYTES(session.reply(3), "\r\nFILE ERROR, TRY AGAIN\r\n" + s(kResultsName));
  EXPECT_BYTES(session.reply(4), s(kPrompt));
}

// A DAT block replays the results file of an SF run: column 1 is -150 t,
// interpolated between the recorded times.
constexpr std::string_view kDatPresent = "\r\n\nDAT block present";
constexpr std::string_view kTypeName = "\r\nTYPE FILE NAME\r\n*";

// Writes a reference file through a real SF run with FINAL TIME 3, so column 1 holds -150 t at
// times 0 to 3.
std::string recorded_results() {
  Session writer;
  writer.before_start_menu([](Program& p) { results_model(p, 3); });
  writer.type_lines({"N", "SF", "R1", ""});
  writer.run();
  return writer.file("R1");
}

void replay_model(Program& p) {
  // DAT block 1 with parameter 1 reads column 1 of the file, the -150 t values.
  add_record(p.model, 1, "DAT", {}, {1});
  // DELTA 0.5 up to FINAL TIME 2 gives five points, at 0, 0.5, 1, 1.5 and 2, two of them between
  // recorded times.
  p.model.set_delta(r(0.5));
  p.model.set_final_time(r(2));
  set_plot(p.model, 0, 0, 0.0, 10.0);
  set_plot(p.model, 1, 1, -1000, 0);
  for (int e = 2; e < 5; ++e) set_plot(p.model, e, kEmptyPlotEntry, 0, 0);
  sort_model(p.model, p.text);
}

std::string replayed(int from, int to) {
  std::string lines;
  // Point i is at time 0.5 i with value -75 i. At i = 1, time 0.5 lies midway between 0 and -150
  // and gives -75.
  for (int i = from; i <= to; ++i) lines += rt(r(0.5 * i)) + rt(r(-75.0 * i)) + "\r\n";
  return lines;
}

TEST(ResultsFile, DatBlockReplaysAResultsFileAndTheNameIsOfferedAgain) {
  Session session;
  session.put_file("R1", recorded_results());
  session.before_start_menu(replay_model);
  session.type_lines({"N", "TB", "SN", "NOPE", "R1", "SN", "", "PN", "x", "SN", "n", "", "R1"});
  session.run();
  const std::string tb = session.reply(1);
  // The TB reply without its prompt, plus CR LF, is the legend each run prints before its points.
  const std::string legend = tb.substr(0, tb.size() - kPrompt.size()) + "\r\n";
  EXPECT_BYTES(session.reply(2), s(kDatPresent) + s(kTypeName));
  EXPECT_BYTES(session.reply(3),
               "\r\nFILE NOT FOUND, TRY AGAIN\r\n\r\nR1             " + s(kTypeName));
  // R1 is found on the retry, and a run starts at once with points 0 to 4.
  EXPECT_BYTES(session.reply(4), s(kStart) + legend + replayed(0, 4) + s(kPrompt));
  const std::string offer =
      s(kDatPresent) + "\r\nPRESENT DAT BLOCK FILENAME: R1\r\nFILENAME O.K. (type N if not): ";
  // A second SN offers the kept name; the empty answer accepts it and the run repeats.
  EXPECT_BYTES(session.reply(5), offer);
  EXPECT_BYTES(session.reply(6), s(kStart) + legend + replayed(0, 4) + s(kPrompt));
  // A proceed run reads the file from its start forward to the kept time.
  EXPECT_BYTES(session.reply(8),
               "\r\nPROCEED SIMULATIONS\r\n" + legend + replayed(5, 5) + s(kPrompt));
  // Answering n drops the kept name and asks for a new one. An empty answer asks again, and R1
  // then runs from the start.
  EXPECT_BYTES(session.reply(10), s(kTypeName));
  EXPECT_BYTES(session.reply(11), s(kTypeName));
  EXPECT_BYTES(session.reply(12), s(kStart) + legend + replayed(0, 4) + s(kPrompt));
  // Once the runs are over, the data reader holds no source.
  EXPECT_EQ(session.program().run.data_reader.source, nullptr);
}

// The disk's own tests show a FIFO's name held so, without waiting for a
// writer.
TEST(ResultsFile, DatBlockRefusesANameNotAPlainFileAsMissing) {
  Session session;
  // PIPE is held as a name that is not a plain file.
  session.machine().files().hold_name("PIPE");
  session.before_start_menu(replay_model);
  session.type_lines({"N", "SN", "PIPE"});
  session.run();
  EXPECT_BYTES(session.reply(2), "\r\nFILE NOT FOUND, TRY AGAIN\r\n\r\n" + s(kTypeName));
}

TEST(ResultsFile, DataFilesOutOfLayoutAreCalculationErrors) {
  // Each malformed file must make the run report a calculation error in DAT block 1.
  const std::string bad = "\r\nCALCULATION ERROR IN BLOCK: " + it(1) + "\r\n";
  struct Case {
    const char* what;
    std::string file;
  } cases[] = {
      {"empty", ""},
      {"only headings", padded("=HEADING", 70) + "\r\n"},
      {"short records", "0,1\r\n1,2\r\n"},
      {"no numbers", padded("TIME          VALUE", 70) + "\r\n" + padded("0", 70) + "\r\n"},
  };
  for (const Case& c : cases) {
    Session session;
    session.put_file("D", c.file);
    session.before_start_menu(replay_model);
    session.type_lines({"N", "SN", "D"});
    session.run();
    EXPECT_NE(session.reply(2).find(bad), std::string::npos) << c.what << session.reply(2);
  }
}

}  // namespace
}  // namespace korvel::testing

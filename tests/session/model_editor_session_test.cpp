#include <functional>
#include <string>

#include "tests/session/session.h"
#include "tests/support/model_lines.h"

namespace korvel::testing {
namespace {

const std::string kEditorPrompt = "\r\n: ";
const std::string kError = "\r\nERROR, TRY AGAIN\r\n";
const std::string kStructureFormat =
    "FORMAT: BLOCKNBR,TYPE,INPUT1,INPUT2,....  ;OPTIONAL COMMENT\r\n\n"
    "FORMAT FOR FNC: BLOCKNBR,FNC,INPUT1,INPUT2,....,NPAR\r\n\n"
    "WITH NPAR THE NUMBER OF PARAMETERS\r\n"
    "NO COMMENT ALOWED WITH A FNC BLOCK.\r\n\n"
    "OR TYPE H FOR HELP ON SUB-COMMANDS\r\n\n";
const std::string kParametersTitle =
    "\r\n\nMODEL PARAMETERS\r\nFORMAT: BLOCKNBR,PARAMETER1,PARAMETER2,...\r\n";
const std::string kPlotTitle =
    "\r\n\nPLOTBLOCKS AND RANGES\r\nFORMAT: BLOCKNBR,PLOT-MINIMUM,PLOT-MAXIMUM\r\n";
const std::string kTimingTitle = "\r\n\nTIMING DATA\r\nFORMAT: DELTA,FINAL TIME\r\n";
const std::string kChangeStructure = "\r\n\n\nCHANGE STRUCTURE\r\n";
const std::string kChangeParameters = "\r\n\n\nCHANGE PARAMETERS\r\n";

// A session that starts with the given model (N at the start menu); `more`
// then adjusts it.
Session& with_model(Session& s, std::initializer_list<std::string_view> lines,
                    std::function<void(Program&)> more = nullptr) {
  // The lines are copied because an initializer_list's array ends with the call, while the lambda
  // runs later, when the session reaches its start menu.
  std::vector<std::string> copy(lines.begin(), lines.end());
  s.before_start_menu([copy, more](Program& p) {
    for (const std::string& line : copy) add_line(p.model, line);
    if (more) more(p);
  });
  s.type("N");
  return s;
}

// Structure line pieces: the first parameter column, block number and name.
std::string head(const std::string& first_parameter, const std::string& number,
                 const std::string& name) {
  // Listing lines begin with the first parameter column, then the block number field, then the
  // type name.
  return first_parameter + number + name;
}
// Blocks with no parameters show this blank 14-character column in place of kZero's formatted
// 0.0000.
const std::string kNoParameter(14, ' ');
const std::string kZero = "   0.0000     ";

Real parameter(Program& p, int block, int k) {
  // The block's record is reached through the offset that find returns for its number; k counts
  // parameters from 0.
  return p.model.record(p.model.find(static_cast<std::int16_t>(block))->offset).parameter(k);
}

TEST(KeyboardModelInput, TypicalUseRunsTheFourPhases) {
  Session s;
  // Replies: 0 after K, 4 after the empty line that closes the structure, 7 after the one that
  // closes the parameters, 8 to 11 after the first four plot lines, 12 after the fifth, and 13
  // after the timing line.
  s.type_lines({"K", "1,CON", "2,INT,1,-3", "3,GAI,2", "", "1,1", "3,0.5", "", "0,0,10", "2,0,2",
                "", "", "", "0.1,10"});
  s.run();
  EXPECT_BYTES(s.reply(0), "\r\n\nKEYBOARD MODEL INPUT\r\n\n\r\n\nMODEL STRUCTURE\r\n" +
                               kStructureFormat + kEditorPrompt);
  EXPECT_BYTES(s.reply(1), kEditorPrompt);
  EXPECT_BYTES(s.reply(4), kParametersTitle + "\r\n" + kEditorPrompt);
  EXPECT_BYTES(s.reply(7), kPlotTitle + "\r\n" + kEditorPrompt);
  EXPECT_BYTES(s.reply(8), "\r\nY1:");
  EXPECT_BYTES(s.reply(11), "\r\nY4:");
  EXPECT_BYTES(s.reply(12), kTimingTitle + kEditorPrompt);
  EXPECT_BYTES(s.reply(13), kPrompt);

  Program& p = s.program();
  EXPECT_TRUE(p.model.sorted());
  EXPECT_TRUE(p.shell.nothing_calculated);
  // The integrator runs first although it is numbered 2, so execution order is not block number
  // order.
  EXPECT_EQ(execution_order(p.model), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(parameter(p, 3, 0), real_of("0.5"));
  EXPECT_EQ(p.model.delta(), real_of("0.1"));
  EXPECT_EQ(p.model.final_time(), real_of("10"));
  EXPECT_EQ(p.model.plot_entry(0).block, 0);
  EXPECT_EQ(p.model.plot_entry(1).block, 2);
  EXPECT_EQ(p.model.plot_entry(1).maximum, real_of("2"));
  // The three empty plot lines left entries 2 to 4 holding 30000, the empty block number.
  for (int e = 2; e < kPlotEntryCount; ++e) EXPECT_EQ(p.model.plot_entry(e).block, 30000);
}

TEST(KeyboardModelInput, ExitLeavesAnUnsortedEmptyModel) {
  Session s;
  s.type_lines({"K", "", "e", "SD"});
  s.run();
  // An empty model cannot be sorted: the loop message with no numbers.
  EXPECT_BYTES(s.reply(1),
               "\r\nALGEBRAIC LOOP\r\nNEXT BLOCKS COULD NOT BE SORTED\r\n"
               "\r\nCHANGE STRUCTURE\r\n" +
                   kEditorPrompt);
  EXPECT_BYTES(s.reply(2), kPrompt);
  // 34 bytes are the two line breaks and the 31-character message.
  EXPECT_BYTES(s.reply(3).substr(0, 34), "\r\n\nCANNOT CALCULATE UNSORTED MODEL");
  Program& p = s.program();
  EXPECT_FALSE(p.model.sorted());
  EXPECT_EQ(p.model.delta(), real_constants::kOne);
  for (int e = 0; e < kPlotEntryCount; ++e) EXPECT_EQ(p.model.plot_entry(e).block, 30000);
}

TEST(ChangeStructure, LinesSubCommandsAndSortFailures) {
  Session s;
  with_model(s, {"1,CON", "12,GAI,1;gain"});
  // From reply 2 onward: 12 lists block 12 and 13 lists nothing. Three lines are refused, and
  // 2,GAI,3 is stored. The empty line finds input 3 undefined. 2,d deletes and 7,d finds nothing.
  // H shows the sub-commands, and 2,GAI,2 feeds block 2 its own output. The next empty line
  // reports block 2 as a loop, and E leaves the model unsorted.
  s.type_lines({"CS", "12", "13", "12,INT ,3", "99999", "0,CON", "2,GAI,3", "", "2,d", "7,d", "H",
                "2,GAI,2", "", "E"});
  s.run();
  EXPECT_BYTES(s.reply(1), kChangeStructure + kStructureFormat + kEditorPrompt);
  EXPECT_BYTES(s.reply(2), "\r\n" + head(kZero, "    12 ", "GAI ") + "     1 " +
                               std::string(15, ' ') + ";gain\r\n" + kEditorPrompt);
  EXPECT_BYTES(s.reply(3), kEditorPrompt);  // no block 13: nothing
  // The refused lines are 12,INT ,3 with a space inside the type field, 99999, and 0,CON.
  for (int line : {4, 5, 6}) EXPECT_BYTES(s.reply(line), kError + kEditorPrompt);
  EXPECT_BYTES(s.reply(8),
               "\r\nUNDEFINED INPUT BLOCKS\r\n     3 \r\nCHANGE STRUCTURE\r\n" + kEditorPrompt);
  EXPECT_BYTES(s.reply(9), kEditorPrompt);   // deleted
  EXPECT_BYTES(s.reply(10), kEditorPrompt);  // nothing to delete, nothing said
  EXPECT_BYTES(s.reply(11),
               "\r\n\n\nAVAILABLE SUB-COMMANDS\r\n\n H     PRINT THIS TEXT\r\n R     REPEAT A "
               "RANGE OF BLOCKS\r\n L     LIST THE MODEL STRUCTURE\r\n LP    MODEL STRUCTURE ON "
               "PRINTER\r\n E     EXIT TO COMMAND MODE WITHOUT SORTING\r\n\n" +
                   kEditorPrompt);
  EXPECT_BYTES(s.reply(13),
               "\r\nALGEBRAIC LOOP\r\nNEXT BLOCKS COULD NOT BE SORTED\r\n     2 "
               "\r\nCHANGE STRUCTURE\r\n" +
                   kEditorPrompt);
  EXPECT_BYTES(s.reply(14), kPrompt);
  EXPECT_FALSE(s.program().model.sorted());
  EXPECT_TRUE(s.program().shell.nothing_calculated);
}

TEST(ChangeStructure, ListSubCommandOnScreenAndPrinter) {
  Session s;
  with_model(s, {"3,CON", "1,CON", "2,ABS,1"});
  // L lists blocks by number whatever their store order. LP:2,3 prints only blocks 2 to 3 and
  // answers with the prompt alone. L:x is an error, and lp in lower case lists on the screen.
  s.type_lines({"CS", "L", "LP:2,3", "L:x", "lp", ""});
  s.run();
  const std::string one = head(kZero, "     1 ", "CON ") + "\r\n";
  const std::string two = head(kNoParameter, "     2 ", "ABS ") + "     1 \r\n";
  const std::string three = head(kZero, "     3 ", "CON ") + "\r\n";
  EXPECT_BYTES(s.reply(2), "\r\n\nMODEL:\r\n" + one + two + three + kEditorPrompt);
  EXPECT_BYTES(s.reply(3), kEditorPrompt);
  EXPECT_BYTES(s.reply(4), kError + kEditorPrompt);
  // Only an upper-case P chooses the printer.
  EXPECT_BYTES(s.reply(5), "\r\n\nMODEL:\r\n" + one + two + three + kEditorPrompt);
  EXPECT_PRINTER(s, "\r\n\nMODEL:\r\n" + two + three);
  EXPECT_FALSE(s.program().text.printer_switch());
  EXPECT_TRUE(s.program().model.sorted());
}

TEST(ChangeStructure, RetypedBlockMovesLastAndLosesItsParameters) {
  Session s;
  with_model(s, {"1,CON", "2,GAI,1", "3,GAI,2"}, [](Program& p) {
    p.model.record(p.model.find(1)->offset).set_parameter(0, real_constants::kTen);
  });
  s.type_lines({"CS", "1,CON", ""});
  s.run();
  // Retyping block 1 moves its record to the end of the store and sets its parameter back to zero.
  // Blocks 2 and 3 read its output, and the sort still puts it first.
  EXPECT_EQ(store_order(s.program().model), (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(execution_order(s.program().model), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(parameter(s.program(), 1, 0), real_constants::kZero);
}

TEST(ChangeStructure, RepeatCopiesARangeWithItsInternalInputs) {
  Session s;
  with_model(s, {"1,CON;src", "2,GAI,-1,7", "3,INT,2", "7,CON"}, [](Program& p) {
    p.model.record(p.model.find(2)->offset).set_parameter(0, real_constants::kTen);
  });
  // The original range is 1 to 3, and x is refused as its last number. 9999 is refused as the
  // first copy number. 10 is then taken, so blocks 1, 2 and 3 become 10, 11 and 12. Block 7 lies
  // outside the range and is not copied.
  s.type_lines({"CS", "R", "1", "x", "3", "9999", "10", ""});
  s.run();
  EXPECT_BYTES(s.reply(2),
               "\r\n\nREPEAT A RANGE OF BLOCKS\r\n\nWARNING: ANY BLOCK ALREADY PRESENT IN THE COPY "
               "RANGE WILL BE DELETED!\r\n\r\nTYPE FIRST BLOCKNUMBER OF ORIGINAL RANGE: ");
  EXPECT_BYTES(s.reply(3), "\r\nTYPE LAST BLOCKNUMBER OF ORIGINAL RANGE: ");
  EXPECT_BYTES(s.reply(4), kError + "\r\nTYPE LAST BLOCKNUMBER OF ORIGINAL RANGE: ");
  // Copies numbered past 9999 are refused.
  EXPECT_BYTES(s.reply(6), kError + "\r\nTYPE FIRST BLOCKNUMBER OF COPY RANGE: ");
  EXPECT_BYTES(s.reply(7), kEditorPrompt);
  ModelStore& m = s.program().model;
  EXPECT_EQ(store_order(m), (std::vector<int>{1, 2, 3, 7, 10, 11, 12}));
  RecordView copy = m.record(m.find(11)->offset);
  // Block 2's input -1 points inside the range, so the copy's input is moved by 9, to -10, with
  // its sign kept.
  EXPECT_EQ(copy.input(0), -10);  // inside the range: follows the copy
  EXPECT_EQ(copy.input(1), 7);    // outside: the same source
  EXPECT_EQ(copy.parameter(0), real_constants::kTen);
  EXPECT_EQ(m.comment(m.find(10)->offset), ";src");
  EXPECT_EQ(m.record(m.find(12)->offset).input(0), 11);
  EXPECT_TRUE(m.sorted());
}

TEST(ChangeStructure, OverlappingRepeatCopiesItsOwnCopies) {
  Session s;
  with_model(s, {"1,CON", "2,GAI,1"});
  // Blocks 1 to 2 are copied to start at 2, so the original and copy ranges overlap at block 2.
  s.type_lines({"CS", "R", "1", "2", "2", ""});
  s.run();
  // 1 -> 2 replaces block 2 at once; then the new 2 is copied to 3.
  ModelStore& m = s.program().model;
  EXPECT_EQ(store_order(m), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(m.record(m.find(2)->offset).type(), 4);
  EXPECT_EQ(m.record(m.find(3)->offset).type(), 4);
}

TEST(ChangeParameters, ValuesAreStoredAsRead) {
  Session s;
  with_model(s, {"12,LMI,1", "1,CON"});
  s.type_lines({"CP", "12,1.5,,2", "12", "-12,7,8,9,4", "12,5,x", "13,1", "x", ""});
  s.run();
  EXPECT_BYTES(s.reply(1), kChangeParameters + "\r\n" + kEditorPrompt);
  EXPECT_BYTES(s.reply(3),
               "\r\n   1.5000     \r\n   0.0000     \r\n   2.0000     \r\n" + kEditorPrompt);
  // A fourth value is one too many: three stored, then the error.
  EXPECT_BYTES(s.reply(4), kError + kEditorPrompt);
  // The leading minus sign still reached block 12: its third parameter now holds 9.
  EXPECT_EQ(parameter(s.program(), 12, 2), real_of("9"));
  // A bad value keeps those before it.
  EXPECT_BYTES(s.reply(5), kError + kEditorPrompt);
  EXPECT_EQ(parameter(s.program(), 12, 0), real_of("5"));
  EXPECT_EQ(parameter(s.program(), 12, 1), real_of("8"));
  EXPECT_BYTES(s.reply(6), kError + kEditorPrompt);
  EXPECT_BYTES(s.reply(7), kError + kEditorPrompt);
  EXPECT_BYTES(s.reply(8), kPrompt);
}

TEST(ChangeParameters, FunctionTableDialogueChecksTheXOrder) {
  Session s;
  with_model(s, {"1,CON", "9,FNC,1,4"});
  // The closing 4 of block 9's line gives it four points, as the four-row listing shows. 9,1,-1,5
  // sets point 1 and opens the N,X,Y prompt, and 5,1,1 names a point past 4. The empty line
  // refuses X values -1, 0, 2, 0. 4,3,8 then sets point 4.
  s.type_lines({"CP", "9,1,-1,5", "2,0,6", "5,1,1", "3,2,7", "", "9", "4,3,8", "", ""});
  s.run();
  const std::string point_prompt = "\r\nN,X,Y:";
  EXPECT_BYTES(s.reply(2), point_prompt);
  EXPECT_BYTES(s.reply(4), kError + point_prompt);  // no point 5
  // Point 4 still holds X = 0.0 after X3 = 2.
  EXPECT_BYTES(s.reply(6), "\r\nX VALUES NOT INCREMENTAL\r\nCORRECT IT\r\n\r\n" + kEditorPrompt);
  EXPECT_BYTES(s.reply(7),
               "\r\n     1   -1.0000        5.0000     \r\n"
               "     2    0.0000        6.0000     \r\n"
               "     3    2.0000        7.0000     \r\n"
               "     4    0.0000        0.0000     \r\n" +
                   point_prompt);
  EXPECT_BYTES(s.reply(9), "\r\n" + kEditorPrompt);  // 0, 0, 2, 3 is in order
  // Points are stored as X1, Y1, X2, Y2 and so on, so Y4 is parameter 7.
  EXPECT_EQ(parameter(s.program(), 9, 7), real_of("8"));
}

TEST(ChangePlotBlocks, EmptyLinesKeepEntriesInChangeMode) {
  Session s;
  with_model(s, {"1,CON", "2,CON"}, [](Program& p) {
    for (int e = 0; e < kPlotEntryCount; ++e) p.model.set_plot_block(e, kEmptyPlotEntry);
    p.model.set_sorted(true);
    p.model.set_plot_block(0, 0);
    p.model.set_plot_maximum(0, real_constants::kTen);
    p.model.set_plot_block(2, 1);
    p.model.set_plot_maximum(2, real_constants::kOne);
  });
  // The first empty line lists the two set entries and asks X1. The next empty line keeps entry 0.
  // Five lines are then refused at Y1, and 2,0,1 sets entry 1. The empty line after it keeps entry
  // 2.
  s.type_lines({"CB", "", "", "2,0", "3,0,1", "-1,0,1", "1,1,1", "2,5,1", "2,0,1", "", "d", "D"});
  s.run();
  EXPECT_BYTES(s.reply(1), "\r\n\n\nCHANGE PLOTBLOCKS AND RANGES\r\n\r\n" + kEditorPrompt);
  EXPECT_BYTES(s.reply(2),
               "\r\n     0    0.0000       10.0000     \r\n"
               "     1    0.0000        1.0000     \r\nX1:");
  EXPECT_BYTES(s.reply(3), "\r\nY1:");
  // Among the refused lines, 3,0,1 names block 3, which this model lacks.
  for (int line = 4; line <= 8; ++line) EXPECT_BYTES(s.reply(line), kError + "\r\nY1:");
  EXPECT_BYTES(s.reply(9), "\r\nY2:");
  EXPECT_BYTES(s.reply(10), "\r\nY3:");
  EXPECT_BYTES(s.reply(12), kPrompt);
  ModelStore& m = s.program().model;
  EXPECT_EQ(m.plot_entry(0).block, 0);
  EXPECT_EQ(m.plot_entry(1).block, 2);
  EXPECT_EQ(m.plot_entry(2).block, 1);  // kept by the empty line
  // "D" empties an entry: every word holds 30000.
  EXPECT_EQ(m.plot_entry(3).block, 30000);
  EXPECT_EQ(m.plot_entry(3).minimum.bits(), 0x75307530u);
  EXPECT_EQ(m.plot_entry(4).maximum.bits(), 0x75307530u);
  EXPECT_TRUE(m.sorted());
}

TEST(ChangeTiming, ZeroDeltaIsRefusedAndEmptyLinesShowTheData) {
  Session s;
  with_model(s, {"1,CON"});
  // The empty line shows the present timing. 0,5 is refused with a zero delta and 2,x with an
  // unreadable final time, while -0.5,4 is accepted.
  s.type_lines({"CT", "", "0,5", "2,x", "-0.5,4"});
  s.run();
  EXPECT_BYTES(s.reply(1), "\r\n\n\nCHANGE TIMING\r\n" + kEditorPrompt);
  EXPECT_BYTES(s.reply(2), "\r\n   0.0000        0.0000     \r\n" + kEditorPrompt);
  EXPECT_BYTES(s.reply(3), kError + kEditorPrompt);
  EXPECT_BYTES(s.reply(4), kError + kEditorPrompt);
  EXPECT_BYTES(s.reply(5), kPrompt);
  EXPECT_EQ(s.program().model.delta(), real_of("-0.5"));
  EXPECT_EQ(s.program().model.final_time(), real_of("4"));
}

TEST(KeyboardModelInput, EmptyPlotLinesEmptyTheEntries) {
  Session s;
  s.before_start_menu([](Program& p) {
    p.model.set_plot_block(1, 0);  // a leftover of an earlier model
  });
  // Here empty plot lines write the empty entry instead of keeping the old one, and entry 1's
  // leftover block 0 is replaced by block 1 from 1,0,1.
  s.type_lines({"K", "1,CON", "", "", "", "", "1,0,1", "", "", "1,1"});
  s.run();
  EXPECT_BYTES(s.reply(4), "\r\nX1:");  // nothing to show: every entry is empty
  ModelStore& m = s.program().model;
  EXPECT_EQ(m.plot_entry(0).block, 30000);
  EXPECT_EQ(m.plot_entry(0).minimum.bits(), 0x75307530u);
  EXPECT_EQ(m.plot_entry(1).block, 1);
  EXPECT_EQ(m.plot_entry(2).block, 30000);
}

}  // namespace
}  // namespace korvel::testing

namespace korvel::testing {
namespace {

TEST(ChangeStructure, FullStoreRefusesNewRecordsAndTheSort) {
  Session s;
  s.before_start_menu([](Program& p) {
    // CON records of 14 bytes fill the 64806 bytes exactly.
    for (int n = 1; add_line(p.model, std::to_string(n) + ",CON") != AddOutcome::kNoRoom; ++n) {
    }
  });
  // Retyping 1,CON at reply 2 finds no room, and so does the empty line at reply 3. R with range 1
  // to 2 copied to 9000 stops at reply 7, and E leaves the model unsorted.
  s.type_lines({"N", "CS", "1,CON", "", "R", "1", "2", "9000", "E"});
  s.run();
  const std::string too_much = "\r\nTO MUCH DATA\r\nCHANGE MODEL\r\n";
  EXPECT_BYTES(s.reply(2), too_much + kEditorPrompt);
  EXPECT_BYTES(s.reply(3), too_much + kEditorPrompt);  // no room for the order list
  EXPECT_BYTES(s.reply(7), too_much + kEditorPrompt);  // the repeat stops at once
  ModelStore& m = s.program().model;
  // 64806 / 14 = 4629, the count at which the fill loop met kNoRoom.
  EXPECT_EQ(m.block_count(), 4629);
  EXPECT_EQ(m.end_of_records(), m.store_top());
  // The refused retype left block 1 at the front of the store instead of moving it last.
  EXPECT_EQ(store_order(m).front(), 1);
  EXPECT_FALSE(m.find(9000));
  EXPECT_FALSE(m.sorted());
}

}  // namespace
}  // namespace korvel::testing

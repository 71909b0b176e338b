#include <functional>
#include <string>

#include "tests/session/session.h"
#include "tests/support/model_lines.h"

namespace korvel::testing {
namespace {

// Fourteen blanks fill the parameter column of a structure line whose block shows no first
// parameter.
const std::string kNoParameter(14, ' ');
// A zero first parameter in the same 14-wide column.
const std::string kZero = "   0.0000     ";
// Indent of a continuation line: 25 blanks plus a 6-wide field put the fourth input's digit in
// column 31, under the first input of block 20.
const std::string kBlanks25(25, ' ');

// A SUM block 20 with five inputs and a comment, and a few others, in an order
// that is not their number order.
void example_model(Program& p) {
  // Block 20 is stored first and 8 last, so a listing in the order 1, 2, 3, 4, 5, 8, 20 proves the
  // command sorts by number.
  for (const char* line : {"20,SUM,1,-2,3,4,5;mix", "5,CON", "3,LMI,5", "1,GAI,5", "2,INT,1;tank",
                           "4,FNC,3,2", "8,ABS,-5"}) {
    add_line(p.model, line);
  }
  // Sets parameter k of a stored block, found through the store's index by its number.
  auto set = [&](int block, int k, const char* value) {
    p.model.record(p.model.find(static_cast<std::int16_t>(block))->offset)
        .set_parameter(k, real_of(value));
  };
  set(1, 0, "2.5");
  set(3, 0, "1");
  set(3, 1, "-1");
  set(3, 2, "12.5");
  set(4, 0, "-1");
  set(4, 1, "2");
  set(4, 2, "1");
  set(4, 3, "4");
  p.model.set_delta(real_of("0.1"));
  p.model.set_final_time(real_of("10"));
  // Plot entry 0 keeps a minimum of 0 and entry 1 shows block 2 from -1 to 1. Every later entry is
  // emptied, so the heading lists only these two.
  p.model.set_plot_block(0, 0);
  p.model.set_plot_maximum(0, real_of("10"));
  p.model.set_plot_block(1, 2);
  p.model.set_plot_minimum(1, real_of("-1"));
  p.model.set_plot_maximum(1, real_of("1"));
  for (int e = 2; e < kPlotEntryCount; ++e) p.model.set_plot_block(e, kEmptyPlotEntry);
  // The name appears in the heading's MODEL-FILE line.
  p.shell.model_file_name = "TANK.MOD";
}

Session& with_example(Session& s) {
  s.before_start_menu(example_model);
  // Each session here types N first, and the example installed above is then the model the
  // commands see.
  s.type("N");
  return s;
}

// Structure lines of the example, by block number.
const std::string kLine1 =
    "   2.5000     "
    "     1 GAI      5 \r\n";
const std::string kLine2 = kZero + "     2 INT      1 " + std::string(15, ' ') + ";tank\r\n";
const std::string kLine3 =
    "   1.0000     "
    "     3 LMI      5 \r\n"
    "  -1.0000     \r\n"
    "  12.5000     \r\n";
// The four parameters of FNC block 4 list as two table points, pairing -1 with 2 and 1 with 4.
const std::string kLine4 = kNoParameter +
                           "     4 FNC      3 \r\n"
                           "     1   -1.0000        2.0000     \r\n"
                           "     2    1.0000        4.0000     \r\n";
const std::string kLine5 = kZero + "     5 CON \r\n";
const std::string kLine8 = kNoParameter + "     8 ABS     -5 \r\n";
// The comment follows the third input; the other inputs go on a line below.
const std::string kLine20 =
    kNoParameter + "    20 SUM      1     -2      3  ;mix\r\n" + kBlanks25 + "     4      5 \r\n";

const std::string kHeading =
    "\r\n\n\nMODEL-FILE: TANK.MOD\r\n"
    "\rDATE:       12      1   1984 \r\n"
    "\r\nKORVEL   ***IBM-PC***\r\nMODEL LISTING\r\n"
    "\r\nTIMING:   0.1000000    10.0000     "
    "\r\nPLOTBLOCKS AND RANGES\r\n"
    "     0    0.0000       10.0000     \r\n"
    "     2   -1.0000        1.0000     \r\n";

TEST(Listing, FullListingInBlockNumberOrder) {
  Session s;
  with_example(s).type("L");
  s.run();
  EXPECT_BYTES(s.reply(1), kHeading + "\r\n\nMODEL:\r\n" + kLine1 + kLine2 + kLine3 + kLine4 +
                               kLine5 + kLine8 + kLine20 + std::string(kPrompt));
  EXPECT_PRINTER(s, "");
}

TEST(Listing, CommentOfABlockWithOneInputStartsInColumn48) {
  // kLine2 puts ';' at index 47: 14 for the zero parameter, 18 for number, type and one input,
  // then 15 blanks.
  const std::size_t column = kLine2.find(';') + 1;
  EXPECT_EQ(column, 48u);
}

TEST(Listing, PartialListingsAndThePrinter) {
  Session s;
  // L:5,8 lists blocks 5 to 8, which here means 5 and 8. LP sends to the printer and leaves only
  // the prompt on screen, and lowercase l works the same.
  with_example(s).type_lines({"L:5,8", "LP:2,3", "LP", "l:8"});
  s.run();
  EXPECT_BYTES(s.reply(1), kHeading + "\r\n\nMODEL:\r\n" + kLine5 + kLine8 + std::string(kPrompt));
  EXPECT_BYTES(s.reply(2), kPrompt);
  EXPECT_BYTES(s.reply(3), kPrompt);
  // One number: from there to the end.
  EXPECT_BYTES(s.reply(4), kHeading + "\r\n\nMODEL:\r\n" + kLine8 + kLine20 + std::string(kPrompt));
  // The printer first gets the heading and blocks 2 and 3 from LP:2,3, then the whole listing from
  // LP.
  EXPECT_PRINTER(s, kHeading + "\r\n\nMODEL:\r\n" + kLine2 + kLine3 + kHeading +
                        "\r\n\nMODEL:\r\n" + kLine1 + kLine2 + kLine3 + kLine4 + kLine5 + kLine8 +
                        kLine20);
}

TEST(Listing, UnreadableRangeAndEmptyModel) {
  Session s;
  with_example(s).type_lines({"LP:1,x", "L:a"});
  s.run();
  // LP:1,x still writes the heading to the printer, and L:a shows it on screen, so the heading
  // comes out before the range is read.
  EXPECT_BYTES(s.reply(1), std::string(kIllegalCommand) + std::string(kPrompt));
  EXPECT_BYTES(s.reply(2), kHeading + std::string(kIllegalCommand) + std::string(kPrompt));
  EXPECT_PRINTER(s, kHeading);
  // A failed printer listing still leaves the printer switch off.
  EXPECT_FALSE(s.program().text.printer_switch());

  Session empty;
  empty.type_lines({"N", "L", "LP:1,2"});
  empty.run();
  EXPECT_BYTES(empty.reply(1), "\r\nNO MODEL\r\n" + std::string(kPrompt));
  EXPECT_BYTES(empty.reply(2), "\r\nNO MODEL\r\n" + std::string(kPrompt));
  EXPECT_PRINTER(empty, "");
  EXPECT_FALSE(empty.program().text.printer_switch());
}

TEST(Listing, TimingAndPlotBlocks) {
  Session s;
  // TT and TB list on screen, while TTP and tbp send the same text to the printer and answer with
  // the prompt only.
  with_example(s).type_lines({"TT", "TB", "TTP", "tbp"});
  s.run();
  const std::string timing =
      "\r\n\nTIMING DATA\r\nFORMAT: DELTA,FINAL TIME\r\n\r\n   0.1000000    10.0000     \r\n";
  const std::string plot =
      "\r\n\nPLOTBLOCKS AND RANGES\r\nFORMAT: BLOCKNBR,PLOT-MINIMUM,PLOT-MAXIMUM\r\n"
      "     0    0.0000       10.0000     \r\n"
      "     2   -1.0000        1.0000     \r\n";
  EXPECT_BYTES(s.reply(1), timing + std::string(kPrompt));
  EXPECT_BYTES(s.reply(2), plot + std::string(kPrompt));
  EXPECT_BYTES(s.reply(3), kPrompt);
  EXPECT_BYTES(s.reply(4), kPrompt);
  EXPECT_PRINTER(s, timing + plot);
  EXPECT_FALSE(s.program().text.printer_switch());

  Session empty;
  // After new_model, TB prints only its two heading lines.
  empty.before_start_menu([](Program& p) { p.model.new_model(); });
  empty.type_lines({"N", "TB"});
  empty.run();
  EXPECT_BYTES(empty.reply(1),
               "\r\n\nPLOTBLOCKS AND RANGES\r\nFORMAT: BLOCKNBR,PLOT-MINIMUM,PLOT-MAXIMUM\r\n" +
                   std::string(kPrompt));
}

TEST(Listing, StructureLineDialogue) {
  const std::string title = "\r\nOUTPUT OF STRUCTURE LINE\r\nTYPE BLOCKNUMBER\r\n\r\n:";
  Session s;
  // -20 lists block 20, x is refused, and 9 and 6 are absent blocks. TS ends here on 0 and TSP on
  // an empty line.
  with_example(s).type_lines({"TS", "-20", "x", "9", "0", "TSP", "1", "6", ""});
  s.run();
  EXPECT_BYTES(s.reply(1), title);
  EXPECT_BYTES(s.reply(2), "\r\n" + kLine20 + "\r\n:");
  EXPECT_BYTES(s.reply(3), "\r\nILLEGAL BLOCKNUMBER\r\n\r\n:");
  EXPECT_BYTES(s.reply(4), "\r\n\r\nBLOCK NOT PRESENT\r\n\r\n:");
  EXPECT_BYTES(s.reply(5), kPrompt);
  // With the printer, the lines go there and the messages stay on the screen.
  EXPECT_BYTES(s.reply(6), title);
  // With TSP, block 1's structure line goes to the printer, so the screen shows only the next
  // colon.
  EXPECT_BYTES(s.reply(7), "\r\n:");
  EXPECT_BYTES(s.reply(8), "\r\nBLOCK NOT PRESENT\r\n\r\n:");
  EXPECT_BYTES(s.reply(9), kPrompt);
  EXPECT_PRINTER(s, "\r\n" + kLine1 + "\r\n");
  EXPECT_FALSE(s.program().text.printer_switch());
}

TEST(InitialConditions, ICommandCopiesOutputsSilently) {
  Session s;
  with_example(s).type("I");
  s.before_start_menu([](Program& p) {
    example_model(p);
    p.model.record(p.model.find(2)->offset).set_output(real_of("3"));
  });
  s.run();
  EXPECT_BYTES(s.reply(1), kPrompt);
  ModelStore& m = s.program().model;
  EXPECT_EQ(m.record(m.find(2)->offset).parameter(0), real_of("3"));
}

}  // namespace
}  // namespace korvel::testing

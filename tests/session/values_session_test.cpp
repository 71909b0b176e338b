/*
 * Tests the value display dialogue at the session level. Each test scripts the typed lines, runs
 * the session, and compares each numbered reply byte for byte with the title, prompt, value-line
 * and message texts. Reply i answers the i-th typed line, counting from 0, so reply(1) answers "V"
 * or "VP".
 */
#include <string>

#include "tests/session/session.h"

namespace korvel::testing {
namespace {

constexpr std::string_view kTitle = "\r\nLAST CALCULATED BLOCK OUTPUT\r\n";
constexpr std::string_view kAsk = "\r\n:";
// The formatted zero that follows the block number in a value line.
constexpr std::string_view kZero = "   0.0000     ";

std::string s(std::string_view v) {
  return std::string(v);
}

TEST(Values, DialogueOnAnEmptyModel) {
  Session v;
  v.type_lines({"N", "V", "0", "5", "-5", "x", ""});
  v.run();
  EXPECT_BYTES(v.reply(1), s(kTitle) + "TYPE BLOCKNUMBER\r\n" + s(kAsk));
  // Block 0 answers with a value line even though no model was typed. Block 5 is not present, and
  // neither is -5.
  EXPECT_BYTES(v.reply(2), "\r\n     0 " + s(kZero) + "\r\n" + s(kAsk));
  EXPECT_BYTES(v.reply(3), "\r\nBLOCK NOT PRESENT\r\n" + s(kAsk));
  EXPECT_BYTES(v.reply(4), "\r\nBLOCK NOT PRESENT\r\n" + s(kAsk));
  EXPECT_BYTES(v.reply(5), "\r\nILLEGAL BLOCKNUMBER\r\n" + s(kAsk));
  // The empty line leaves the dialogue, and the command prompt follows.
  EXPECT_BYTES(v.reply(6), kPrompt);
  EXPECT_PRINTER(v, "");
}

TEST(Values, NegativeNumberShowsTheStoredBlock) {
  Session v;
  // Asking for -5 shows the stored block, printed under its own number 5 without the sign.
  v.before_start_menu([](Program& p) { add_block(p.model, 5, "CON"); });
  v.type_lines({"N", "V", "-5", ""});
  v.run();
  EXPECT_BYTES(v.reply(2), "\r\n     5 " + s(kZero) + "\r\n" + s(kAsk));
}

TEST(Values, NothingCalculatedAfterAModelWasTyped) {
  Session v;
  v.type_lines({"K", "E", "VP"});  // E leaves the editor for the command loop
  v.run();
  // The title is written before the check, so it reaches both screen and printer. The message then
  // goes to the screen only, and the printer is switched off again.
  EXPECT_BYTES(v.reply(2), s(kTitle) + "\r\nNOTHING CALCULATED YET!\r\n" + s(kPrompt));
  EXPECT_PRINTER(v, kTitle);
  EXPECT_FALSE(v.program().text.printer_switch());
}

TEST(Values, PrinterFormPrintsValueLinesOnly) {
  Session v;
  v.type_lines({"N", "VP", "0", "7", ""});
  v.run();
  EXPECT_BYTES(v.reply(1), s(kTitle) + "TYPE BLOCKNUMBER\r\n" + s(kAsk));
  // In the printer form, a found block's value line goes to the printer, and the screen gets only
  // the next prompt.
  EXPECT_BYTES(v.reply(2), kAsk);
  EXPECT_BYTES(v.reply(3), "\r\nBLOCK NOT PRESENT\r\n" + s(kAsk));
  EXPECT_PRINTER(v, s(kTitle) + "     0 " + s(kZero) + "\r\n");
  EXPECT_FALSE(v.program().text.printer_switch());
}

}  // namespace
}  // namespace korvel::testing

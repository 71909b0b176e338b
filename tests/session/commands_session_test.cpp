/*
 * Checks the command loop reached by typing N at the start menu: how a typed line is looked up,
 * how long it may grow, and what F and CD do.
 */
#include <string>

#include "tests/session/session.h"

namespace korvel::testing {
namespace {

// The reply to one command typed after N at the start menu.
std::string reply_to(const std::string& command) {
  // A fresh session for each command, so reply(1) is the answer to the line typed after N.
  Session s;
  s.type("N").type(command);
  s.run();
  return s.reply(1);
}

TEST(CommandLoop, LookupUsesTheMaskAndTheFirstTwoCharacters) {
  const std::string not_present = "\r\nNOT PRESENT YET\r\n" + std::string(kPrompt);
  const std::string illegal = std::string(kIllegalCommand) + std::string(kPrompt);
  struct Case {
    const char* line;
    const std::string& reply;
  };
  // Case is ignored and nothing after the first two characters is looked at; with bit 7 masked,
  // the bytes 0xC4 0xE3 read as Dc.
  const Case cases[] = {
      {"DC", not_present}, {"dc", not_present},       {"Dc:1,2", not_present}, {"I ", illegal},
      {"IX", illegal},     {"AX", illegal},           {"", illegal},           {"ZZ", illegal},
      {"D", illegal},      {"\xC4\xE3", not_present},  // bit 7 is masked as well
  };
  for (const Case& c : cases) {
    EXPECT_BYTES(reply_to(c.line), c.reply) << "line: " << visible(c.line);
  }
}

TEST(CommandLoop, EighthCharacterCannotBeTyped) {
  Session s;
  s.type("N").type("DC:1234567");
  s.run();
  // Of DC:1234567, only seven characters and the carriage return reach the line.
  EXPECT_BYTES(s.screen().substr(s.machine().console.line_starts()[1]),
               std::string("DC:1234\r") + "\r\nNOT PRESENT YET\r\n" + std::string(kPrompt));
  EXPECT_EQ(s.program().shell.command_line, "DC:1234\r");
}

TEST(CommandLoop, FormFeedGoesToThePrinterOnly) {
  Session s;
  s.type("N").type("F");
  s.run();
  EXPECT_BYTES(s.reply(1), kPrompt);
  EXPECT_PRINTER(s, "\n\f");
  EXPECT_FALSE(s.program().text.printer_switch());
}

TEST(CommandLoop, DotDisplayToggles) {
  Session s;
  // Three toggles in mixed case leave dot display on.
  s.type_lines({"N", "CD", "cd", "CD"});
  s.run();
  EXPECT_BYTES(s.reply(1), kPrompt);
  EXPECT_TRUE(s.program().shell.dot_display);
}

}  // namespace
}  // namespace korvel::testing

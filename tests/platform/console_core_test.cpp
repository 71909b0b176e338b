/*
 * Checks ConsoleCore, which turns screen actions into the bytes a terminal is sent while it tracks
 * the cursor column. It also checks wait_for_return, which reads keys until RETURN. The first test
 * reuses one core across its steps, so each step starts from the column the previous step left.
 */
#include "korvel/platform/console_core.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "korvel/platform/scripted/scripted_console.h"

namespace korvel::platform {
namespace {

// The bytes a terminal is sent for each step, and the column after it.
TEST(ConsoleCore, ErasingAndCursorMoves) {
  struct Step {
    const char* what;
    std::string echoed;  // shown before the step
    void (*act)(ConsoleCore&, std::string&);
    std::string sent;
    int column;
  } steps[] = {
      {"a backspace within the row", "ab",
       [](ConsoleCore& c, std::string& out) { c.erase_last(out); }, "ab\b \b", 1},
      {"a move", "", [](ConsoleCore& c, std::string& out) { c.set_cursor(4, 77, out); },
       "\x1b[5;78H", 77},
      {"a line wrapping past column 80", "xyz",
       [](ConsoleCore& c, std::string& out) { c.erase_last(out); },
       "xyz\r\n\x1b[A\x1b[80G \x1b[80G", 79},
      {"back on the row the move went to", "",
       [](ConsoleCore& c, std::string& out) { c.erase_last(out); }, "\b \b", 78},
      {"text mode", "", [](ConsoleCore& c, std::string& out) { c.set_text_mode(out); },
       "\x1b[2J\x1b[H", 0},
      {"a clear screen", "q",
       [](ConsoleCore&, std::string& out) { ConsoleCore::clear_screen(out); }, "q\x1b[2J", 1},
  };
  // The steps run in order on this one core. After the move to column 77, echoing xyz puts z in
  // column 79, the last of 80, so the core sends CR LF. Erasing z climbs a row with ESC[A and goes
  // to 1-based column 80. The next backspace is then a plain BS space BS, ending at 78.
  ConsoleCore core(CodePage::k437, true);
  for (const Step& step : steps) {
    std::string out;
    core.show(step.echoed, out);
    step.act(core, out);
    EXPECT_EQ(out, step.sent) << step.what;
    EXPECT_EQ(core.screen().column(), step.column) << step.what;
  }
}

// The row a move lands on may hold text: the end then leaves a new line.
TEST(ConsoleCore, AMoveTakesTheRowAsHoldingText) {
  ConsoleCore core(CodePage::k437, true);
  std::string out;
  // A move marks the row it lands on as holding text. set_text_mode clears the screen and marks
  // the row empty again.
  core.set_cursor(2, 0, out);
  EXPECT_TRUE(core.screen().row_has_text());
  core.set_text_mode(out);
  EXPECT_FALSE(core.screen().row_has_text());
}

TEST(ConsoleCore, ReturnWaitRefusesOtherKeysWithABell) {
  struct Case {
    std::vector<std::optional<char>> keys;
    std::string screen;
  } cases[] = {
      {{'a', 'b', '\r'}, "\a\a\r"},
      {{'\n'}, "\r"},
      {{'x', std::nullopt}, "\a\r"},  // a queued line stands for RETURN
  };
  // Each case gets a fresh console. Its key source uses at(), so it throws if more keys are asked
  // for than listed. The count check shows the wait stops right after RETURN, LF or the empty key,
  // and an LF is echoed as CR.
  for (const Case& c : cases) {
    ScriptedConsole console;
    std::size_t next = 0;
    wait_for_return(console, [&] { return c.keys.at(next++); });
    EXPECT_EQ(console.screen(), c.screen);
    EXPECT_EQ(next, c.keys.size());
  }
}

}  // namespace
}  // namespace korvel::platform

/*
 * Tests ScriptedConsole, which feeds lines and keys from a script. A key is given by the poll that
 * matches its step. Reading the next line drops keys not yet given. Past the end of the script,
 * wait_return throws EndOfInput, and the screen keeps each line with a CR.
 */
#include "korvel/platform/scripted/scripted_console.h"

#include <gtest/gtest.h>

namespace korvel::platform {
namespace {

TEST(ScriptedConsole, KeysArriveAtTheirStepAndDieWithTheNextLine) {
  ScriptedConsole console;
  console.add_line("SD");
  console.add_key('E', 2);
  console.add_key(' ', 4);
  console.add_key('N', 9);  // the run ends before step 9
  console.add_line("TT");

  EXPECT_EQ(console.read_line(7), "SD");
  EXPECT_EQ(console.poll_key(), std::nullopt);
  // The second poll after the line gives the key set for step 2, and the first gives nothing.
  EXPECT_EQ(console.poll_key(), 'E');
  EXPECT_EQ(console.poll_key(), std::nullopt);
  EXPECT_EQ(console.poll_key(), ' ');
  EXPECT_EQ(console.read_line(7), "TT");
  EXPECT_EQ(console.poll_key(), std::nullopt);
  EXPECT_THROW(console.wait_return(), EndOfInput);
  EXPECT_EQ(console.screen(), "SD\rTT\r");
}

}  // namespace
}  // namespace korvel::platform

/*
 * Tests the harness itself: the byte diff that bytes_equal reports, the replies a Session records
 * for each typed line, its files, and the poll bound that stops a run that never finishes.
 */
#include <string>

#include "tests/session/session.h"

namespace korvel::testing {
namespace {

TEST(Harness, DiffShowsControlCharactersAroundTheFirstDifference) {
  // The first difference is at byte 4, where the actual text has \r after B and the expected text
  // has \n; both lines are shown with control characters escaped.
  const auto result = bytes_equal("actual", "expected", "A\r\nB\r\nC\x0C\r\n", "A\r\nB\nC\r\n");
  ASSERT_FALSE(result);
  const std::string message = result.message();
  EXPECT_NE(message.find("at byte 4 (display line 2"), std::string::npos) << message;
  EXPECT_NE(message.find(">> B\\r\\n"), std::string::npos) << message;
  EXPECT_NE(message.find(">> B\\n"), std::string::npos) << message;
  EXPECT_NE(message.find("C\\f\\r\\n"), std::string::npos) << message;
  EXPECT_TRUE(bytes_equal("a", "b", "same", "same"));
}

TEST(Harness, RepliesFilesAndEndOfInput) {
  Session s;
  s.put_file("IN.DAT", "data");
  s.type("N").type("DC");
  EXPECT_EQ(s.run(), 0);
  EXPECT_BYTES(s.reply(0), kPrompt);
  EXPECT_BYTES(s.reply(1), "\r\nNOT PRESENT YET\r\n" + std::string(kPrompt));
  // A reply past the last typed line is empty.
  EXPECT_BYTES(s.reply(2), "");
  EXPECT_FILE(s, "IN.DAT", "data");
  EXPECT_FALSE(s.has_file("OUT.DAT"));
}

// A run that goes on past the bound on its polls fails the test at once
// instead of waiting for the suite's timeout.
TEST(Harness, ARunPastThePollBoundThrows) {
  Session s;
  s.machine().console.set_runaway_bound(2);
  s.type_lines({"K", "1,CON", "2,INT,1,-3", "3,GAI,2", "", "1,1", "3,1", "", "0,0,10", "2,0,1", "",
                "", "", "0.5,2", "SN"});
  EXPECT_THROW(s.run(), platform::RunawayRun);
}

}  // namespace
}  // namespace korvel::testing

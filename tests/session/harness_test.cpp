#include <string>

#include "tests/session/session.h"

namespace korvel::testing {
namespace {

TEST(Harness, DiffShowsControlCharactersAroundTheFirstDifference) {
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
  EXPECT_BYTES(s.reply(2), "");
  EXPECT_FILE(s, "IN.DAT", "data");
  EXPECT_FALSE(s.has_file("OUT.DAT"));
}

}  // namespace
}  // namespace korvel::testing

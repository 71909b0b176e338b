/*
 * Checks the command table and find_command. There are 45 entries, no repeated letter pair, and
 * each letter in reduced form (no bits outside 0x5F). Every line in a case list, and every manual
 * syntax with its options stripped, must reach the expected row or none.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "korvel/shell/command_table.h"

namespace korvel {
namespace {

TEST(CommandTable, FortyFiveDistinctEntriesInReducedForm) {
  const auto table = command_table();
  ASSERT_EQ(table.size(), 45u);
  std::set<std::pair<char, char>> seen;
  for (const Command& c : table) {
    EXPECT_TRUE(seen.insert({c.first, c.second}).second) << c.first << c.second;
    // The mask clears only the bits allowed in reduced form, so lower case fails. For example, 'd'
    // 0x64 & ~0x5F is 0x20.
    EXPECT_EQ(c.first & ~0x5F, 0);
    EXPECT_EQ(c.second & ~0x5F, 0);
    EXPECT_NE(c.handler, nullptr);
  }
}

TEST(CommandTable, LinesFindTheirEntry) {
  struct Case {
    const char* line;
    const char* entry;  // nullptr: illegal
  };
  // Lower case matches, and characters after a two-letter command are ignored ("SDx"). One-letter
  // commands must be followed by CR. "L:" finds "L\x1A" because ':' 0x3A reduced with 0x5F is
  // 0x1A. "I " and "IX" have no entry.
  const Case cases[] = {
      {"SD\r", "SD"},      {"sd:10\r", "SD"}, {"SDx\r", "SD"},      {"I\r", "I\r"},
      {"I \r", nullptr},   {"IX\r", nullptr}, {"L:5,9\r", "L\x1A"}, {"l\r", "L\r"},
      {"LP:1,99\r", "LP"}, {"\r", nullptr},   {"K\r", "K\r"},       {"", nullptr},
  };
  for (const Case& c : cases) {
    const Command* found = find_command(c.line);
    if (c.entry == nullptr) {
      EXPECT_EQ(found, nullptr) << c.line;
    } else {
      ASSERT_NE(found, nullptr) << c.line;
      EXPECT_EQ(std::string({found->first, found->second}), c.entry) << c.line;
    }
  }
}

// The manual's syntax, typed without its options, reaches its own row.
TEST(CommandTable, EachSyntaxTypedFindsItsRow) {
  for (const Command& c : command_table()) {
    // The typed form is the syntax up to its first '[' with a CR appended. The lookup must give
    // back this very row, not an equal one.
    const std::string typed = std::string(c.syntax.substr(0, c.syntax.find('['))) + "\r";
    EXPECT_EQ(find_command(typed), &c) << c.syntax;
    EXPECT_FALSE(c.summary.empty()) << c.syntax;
  }
}

}  // namespace
}  // namespace korvel

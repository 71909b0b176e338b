/*
 * Tests storage_name and program_name, which turn a file name in the program's code-page bytes
 * into a stored UTF-8 name and back. Letters of the page become their Unicode letters. Other
 * bytes, and '%' itself, become %XX escapes. Names that do not map back exactly to page bytes are
 * refused.
 */
#include "korvel/platform/web/storage_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace korvel::platform {
namespace {

TEST(StorageNames, LettersOfThePageAndEscapes) {
  struct Case {
    CodePage page;
    std::string name;  // the program's bytes
    std::string stored;
  };
  const Case cases[] = {
      {CodePage::k437, "FIRST.MOD", "FIRST.MOD"},
      {CodePage::k437, "\x8e.MOD", "\u00C4.MOD"},  // the extension stays
      {CodePage::k437, "\x96.MOD", "\u00FB.MOD"},  // another letter, another name
      {CodePage::k437, "CAF\x90", "CAF\u00C9"},
      {CodePage::kMik, "\x80\xa0.MOD", "\u0410\u0430.MOD"},
      {CodePage::k866, "\xe0.MOD", "\u0440.MOD"},
      {CodePage::k437, "A\x01%.MOD", "A%01%25.MOD"},  // no letter, and the escape itself
      {CodePage::k437, "A B", "A B"},
      {CodePage::k437, ".korvel-tmp-0", ".korvel-tmp-0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(storage_name(c.page, c.name), c.stored) << c.name;
    // Each case has to come back to the same bytes.
    EXPECT_EQ(program_name(c.page, c.stored), c.name) << c.stored;
  }
}

TEST(StorageNames, NamesWithoutBytesInThePageAreNotTheProgramsOwn) {
  EXPECT_EQ(program_name(CodePage::k437, "\u0416.MOD"), std::nullopt);  // Cyrillic under 437
  // storage_name keeps 'A' as a letter and would never write %41, so accepting this would give two
  // stored names for "A".
  EXPECT_EQ(program_name(CodePage::k437, "A%41"), std::nullopt);        // not written by the page
  EXPECT_EQ(program_name(CodePage::k437, "\xff"), std::nullopt);        // not UTF-8
}

// Byte 0 is left out; the other 255 bytes of each page must give 255 different names, and each
// must come back to its byte.
TEST(StorageNames, EveryByteGivesItsOwnName) {
  for (CodePage page : {CodePage::k437, CodePage::kMik, CodePage::k866}) {
    std::set<std::string> stored;
    for (int byte = 1; byte < 256; ++byte) {
      const std::string name(1, static_cast<char>(byte));
      stored.insert(storage_name(page, name));
      EXPECT_EQ(program_name(page, storage_name(page, name)), name) << byte;
    }
    EXPECT_EQ(stored.size(), 255U);
  }
}

}  // namespace
}  // namespace korvel::platform

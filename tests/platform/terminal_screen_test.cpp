#include "korvel/platform/terminal_screen.h"
#include "korvel/platform/web/screen_text.h"

#include <gtest/gtest.h>

namespace korvel::platform {
namespace {

std::string shown(std::string_view bytes, int start_column = 0, CodePage page = CodePage::k437) {
  TerminalScreen screen(page, true);
  screen.moved_to(start_column, start_column > 0);
  std::string out;
  screen.show(bytes, out);
  return out;
}

TEST(TerminalScreen, ControlBytesActOrShowAsGlyphs) {
  struct Case {
    std::string_view bytes;
    int column;
    std::string_view terminal;
  };
  const Case cases[] = {
      {"AB\r\nC\b\a", 0, "AB\r\nC\b\a"},
      // Backspace at the row's start goes to the terminal, which keeps the
      // cursor where it is.
      {"\b", 0, "\b"},
      // TAB: blanks to the next multiple of 8 columns, also from a stop.
      {"A\tB", 0, "A       B"},
      {"\tX", 8, "        X"},
      // An escape sequence from a comment or a file name shows, never acts.
      {"\x1b]2;T\a\x1b[41m", 0, "\u2190]2;T\a\u2190[41m"},
      {std::string_view("\x00\x01\x0c\x1f\x7f", 5), 0, " \u263A\u2640\u25BC\u2302"},
      // Bytes of 80h and above through the code page.
      {"\x82\xb3", 0, "\u00E9\u2502"},
      // After the 80th column the row ends at once, a TAB's blanks included.
      {"YZ", 79, "Y\r\nZ"},
      {"\tW", 76, "    \r\nW"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shown(c.bytes, c.column), c.terminal) << c.bytes;
  }
}

TEST(TerminalScreen, ColumnFollowsWhatWasShown) {
  TerminalScreen screen(CodePage::k437, true);
  std::string out;
  screen.show("ABC\b\t\x1b", out);
  EXPECT_EQ(screen.column(), 9);
  screen.show("\r", out);
  EXPECT_EQ(screen.column(), 0);
}

TEST(ScreenText, TranscriptKeepsControlBytesAndDecodesTheHighHalf) {
  EXPECT_EQ(transcript_text(CodePage::k437, "\x1b[1m\t\x82"), "\x1b[1m\t\u00E9");
  EXPECT_EQ(transcript_text(CodePage::kMik, "\x80\xa0"), "\u0410\u0430");
}

TEST(TerminalScreen, EraseOnTheRowAboveLeavesTheCursorInColumnEighty) {
  TerminalScreen screen(CodePage::k437, true);
  EXPECT_EQ(screen.erase_on_row_above(), "\x1b[A\x1b[80G \x1b[80G");
  EXPECT_EQ(screen.column(), 79);
  EXPECT_TRUE(screen.row_has_text());
}

}  // namespace
}  // namespace korvel::platform

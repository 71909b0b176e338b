/*
 * Tests LineEditor, which takes raw key bytes one at a time and builds a line in the bytes of a
 * code page. The editor reports the echo through a LineEcho, and RecordedEcho writes that echo
 * down as text. type_keys feeds a whole key string and records the line, the echo and whether the
 * last key ended the line. Multi-byte UTF-8 keys become single page bytes, and sequences that are
 * broken or have no byte in the page ring the bell.
 */
#include "korvel/platform/line_editor.h"

#include <gtest/gtest.h>

#include <string>

namespace korvel::platform {
namespace {

// Writes the echo as text: bytes as they are, an erase as "<".
class RecordedEcho : public LineEcho {
 public:
  void echo(char byte) override { shown += byte; }
  void erase_last() override { shown += '<'; }
  std::string shown;
};

struct Typed {
  std::string line;
  std::string shown;
  bool ended;
};

// take_key returns true once the line has ended; a key after that fails the test, because each
// case must end at its last key or not at all.
Typed type_keys(std::string_view keys, std::size_t max, CodePage page = CodePage::k437) {
  LineEditor editor(page, max);
  RecordedEcho echo;
  bool ended = false;
  for (char key : keys) {
    EXPECT_FALSE(ended) << "a key after the end of the line";
    ended = editor.take_key(key, echo);
  }
  return {editor.line(), echo.shown, ended};
}

TEST(LineEditorTest, EditsAsTheOldBufferedInput) {
  struct Case {
    const char* what;
    std::string keys;
    std::size_t max;
    Typed expected;
  };
  const Case cases[] = {
      {"CR ends the line, echoed alone", "ab\r", 7, {"ab", "ab\r", true}},
      {"LF ends it too, echoed as CR", "ab\n", 7, {"ab", "ab\r", true}},
      {"backspace and DEL erase one each",
       "abc\b\x7f"
       "d\r",
       7,
       {"ad", "abc<<d\r", true}},
      {"backspace on an empty line shows nothing",
       "\b\x7f"
       "a",
       7,
       {"a", "a", false}},
      {"past the maximum the bell rings", "abcd\r", 3, {"abc", "abc\a\r", true}},
      {"a maximum of 0 takes nothing", "a\r", 0, {"", "\a\r", true}},
      {"other control keys are ignored",
       "a\t\x01\x1b"
       "b\r",
       7,
       {"ab", "ab\r", true}},
      {"a character beyond 7Fh is stored as the page's byte",
       "\xC3\xA9\r",
       7,
       {"\x82", "\x82\r", true}},
      {"one the page lacks rings the bell", "\xD0\xAF\r", 7, {"", "\a\r", true}},
      {"a broken sequence rings, the ASCII key that broke it counts",
       "\xC3"
       "a\r",
       7,
       {"a", "\aa\r", true}},
      {"a stray continuation byte rings",
       "\x80"
       "a",
       7,
       {"a", "\aa", false}},
  };
  // Each case is typed into a fresh editor with the 437 page, so no case's state leaks into the
  // next.
  for (const Case& c : cases) {
    const Typed typed = type_keys(c.keys, c.max);
    EXPECT_EQ(typed.line, c.expected.line) << c.what;
    EXPECT_EQ(typed.shown, c.expected.shown) << c.what;
    EXPECT_EQ(typed.ended, c.expected.ended) << c.what;
  }
}

TEST(LineEditorTest, BackspaceTakesAWholeCharacterOfThePage) {
  // Under kMik, two two-byte UTF-8 sequences become two page bytes; the backspace erases the
  // second whole and echoes a single erase.
  const Typed typed = type_keys("\xD0\xAF\xD0\xB0\b\r", 7, CodePage::kMik);
  EXPECT_EQ(typed.line, "\x9F");
  EXPECT_EQ(typed.shown, "\x9F\xA0<\r");
}

// Only before the first key may a whole queued line stand in for the typing.
TEST(LineEditorTest, UntouchedUntilTheFirstByte) {
  LineEditor editor(CodePage::kMik, 7);
  RecordedEcho echo;
  EXPECT_TRUE(editor.is_untouched());
  // Half of a two-byte sequence is enough to count as touched, although nothing is stored or
  // echoed yet.
  editor.take_key('\xD0', echo);
  EXPECT_FALSE(editor.is_untouched());
  editor.take_key('\xAF', echo);
  editor.take_key('\b', echo);
  // The backspace erased the only character, so the editor counts as untouched again; the flag
  // follows the present line rather than whether any key came.
  EXPECT_TRUE(editor.is_untouched());
}

}  // namespace
}  // namespace korvel::platform

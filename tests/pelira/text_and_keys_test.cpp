/*
 * Tests the small building blocks the screens rely on, one at a time and without drawing a screen.
 * These are the compile-time conversion of text to MIK bytes and the 8x8 glyphs drawn for those
 * bytes, rounding and the seeded random source, parsing of integers and key scripts together with
 * their error reports, ShowingKeyboard showing the picture before each wait over a ScriptKeyboard,
 * and parsing of command-line options. CountedDisplay stands in for a real display so the number
 * of waits can be counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "pelira/core/display.h"
#include "pelira/core/font.h"
#include "pelira/core/frame_buffer.h"
#include "pelira/core/keyboard.h"
#include "pelira/core/mik_text.h"
#include "pelira/core/numeric.h"
#include "pelira/core/showing_keyboard.h"
#include "pelira/headless/script_keyboard.h"
#include "pelira/options.h"

namespace pelira {
namespace {

// mik is evaluated at compile time, and ASCII passes through unchanged.
static_assert(mik<"Esc">() == "Esc");
static_assert(mik<"Аа Яя">() == "\x80\xA0 \x9F\xBF");

TEST(MikText, CyrillicLettersMapToContiguousMikBytes) {
  EXPECT_EQ(mik<"Шум">(), std::string_view("\x98\xB3\xAC", 3));
  EXPECT_EQ(mik<"ъ">(), std::string_view("\xBA", 1));
}

TEST(Font, AsciiAndEveryMikLetterHaveDistinctGlyphs) {
  const Glyph blank{};
  EXPECT_EQ(mik_glyph(' '), blank);
  EXPECT_EQ(mik_glyph(0), blank);
  // The glyphs of the 64 bytes 0x80..0xBF are collected in a set to count the distinct shapes.
  std::set<Glyph> letters;
  for (int byte = 0x80; byte <= 0xBF; ++byte) {
    EXPECT_NE(mik_glyph(static_cast<std::uint8_t>(byte)), blank) << byte;
    letters.insert(mik_glyph(static_cast<std::uint8_t>(byte)));
  }
  EXPECT_GE(letters.size(), 50u);  // some capitals may share their small letter's shape
  for (int byte = '!'; byte <= '~'; ++byte) {
    EXPECT_NE(mik_glyph(static_cast<std::uint8_t>(byte)), blank) << byte;
  }
}

TEST(Font, GlyphsComeFromTheConsoleFontWithItsBrokenCapitalsRedrawn) {
  EXPECT_EQ(mik_glyph('A'), (Glyph{0x38, 0x6C, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0x00}));
  EXPECT_EQ(mik_glyph(0x80), mik_glyph('A'));  // А shares the Latin glyph in this font
  EXPECT_EQ(mik_glyph(0x8F), (Glyph{0xFE, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0x00}));  // П
  EXPECT_EQ(mik_glyph(0xAF), (Glyph{0x00, 0x00, 0xFE, 0xC6, 0xC6, 0xC6, 0xC6, 0x00}));  // п
}

TEST(Numeric, RoundsHalvesAwayFromZero) {
  EXPECT_EQ(Round(0.5), 1);
  EXPECT_EQ(Round(-0.5), -1);
  EXPECT_EQ(Round(2.4999), 2);
  // -2.5 giving -3 shows that halves go away from zero rather than to even.
  EXPECT_EQ(Round(-2.5), -3);
  EXPECT_EQ(Round(319.5), 320);
}

TEST(Numeric, RandomStaysInRangeAndRepeatsFromTheFixedSeed) {
  // Two fresh instances must give equal sequences, every value must lie in [0, 20), and 2000 draws
  // must hit all 20 values.
  Random first;
  Random second;
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int value = first.R(20);
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 20);
    ASSERT_EQ(value, second.R(20));
    seen.insert(value);
  }
  EXPECT_EQ(seen.size(), 20u);
}

TEST(Numeric, TextToIntegerReportsTheFirstBadPosition) {
  struct Case {
    std::string_view text;
    int value;
    int error_pos;
  };
  // error_pos is 1-based and 0 means success; e.g. "1a" fails at 2, the 'a', and "" fails at 1;
  // value is checked only on success.
  const Case cases[] = {
      {"10", 10, 0}, {"3", 3, 0}, {"-4", -4, 0}, {"+5", 5, 0}, {"", 0, 1},    {"1a", 0, 2},
      {"a1", 0, 1},  {"-", 0, 2}, {" 3", 0, 1},  {"3 ", 0, 2}, {"\0H", 0, 1}, {"99999", 0, 5},
  };
  for (const Case& c : cases) {
    const TextToInteger result = text_to_integer(c.text);
    EXPECT_EQ(result.error_pos, c.error_pos) << c.text;
    if (c.error_pos == 0) {
      EXPECT_EQ(result.value, c.value) << c.text;
    }
  }
}

TEST(KeyScript, ParsesCharactersNamesAndCyrillic) {
  std::string error;
  // Lines end in \n or \r\n, and the empty line is skipped, so eleven lines give ten keys; arrows
  // become two codes, 0 and then a scan code.
  const auto keys = parse_key_script("a\nEnter\r\n\nEsc\nTab\nBackspace\nUp\nDown\n \nH\nж", error);
  ASSERT_TRUE(keys) << error;
  const std::vector<KeyCodes> expected = {
      {'a'}, {13}, {27}, {9}, {8}, {0, 72}, {0, 80}, {' '}, {'H'}, {0xA6},
  };
  EXPECT_EQ(*keys, expected);
}

TEST(KeyScript, RefusesUnknownLinesWithTheirNumber) {
  for (const char* script : {"Enter\nEnterr\n", "a\nab\n", "a\nF1\n"}) {
    std::string error;
    EXPECT_FALSE(parse_key_script(script, error)) << script;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
  // A script's control bytes do not reach the terminal through the message.
  std::string error;
  // Control bytes appear in the message escaped as \x.., with quotes around the line.
  EXPECT_FALSE(parse_key_script("\x1b]2;TITLE\x07\n", error));
  EXPECT_EQ(error, "line 1: unknown key \"\\x1b]2;TITLE\\x07\"");
}

// Counts the times the picture is shown.
struct CountedDisplay : Display {
  // Each show() marks one wait for a key.
  int shown = 0;
  void show(const FrameBuffer&) override { ++shown; }
};

// The two codes of an arrow are one wait: the picture is shown once before each key and once
// more when the program waits after the last.
TEST(ScriptKeyboard, DeliversArrowsAsZeroThenScanCodeAndEndsWhenKeysRunOut) {
  const FrameBuffer screen(320, 200);
  CountedDisplay counted;
  ScriptKeyboard script({{'x'}, {0, 72}});
  ShowingKeyboard keyboard(screen, script, {&counted});
  int& waits = counted.shown;
  EXPECT_FALSE(keyboard.key_pressed());
  EXPECT_EQ(keyboard.read_key(), 'x');
  EXPECT_EQ(keyboard.read_key(), 0);
  // After the 0 of an arrow, its scan code is pending, so key_pressed is true and reading it shows
  // no new picture.
  EXPECT_TRUE(keyboard.key_pressed());  // the scan code waits
  EXPECT_EQ(keyboard.read_key(), 72);
  EXPECT_EQ(waits, 2);
  try {
    // With the script used up, read_key shows the picture once more and then throws ProgramEnd
    // with exit code 0.
    keyboard.read_key();
    FAIL() << "no end";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exit_code, 0);
  }
  EXPECT_EQ(waits, 3);
}

TEST(Options, ParsesModesAndRefusesBadArguments) {
  std::string error;
  auto options =
      parse_options({"--headless", "--keys=k.txt", "--snapshots=out", "--mode=640x350"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->headless);
  EXPECT_EQ(options->keys_path, "k.txt");
  EXPECT_EQ(options->snapshot_path, "out");
  EXPECT_EQ(options->width, 640);
  EXPECT_EQ(options->height, 350);
  // Refused for different reasons: incomplete or extra parts in the mode, a width too small or too
  // large, a key script without --headless, and an unknown option.
  for (const std::vector<std::string>& bad :
       std::vector<std::vector<std::string>>{{"--mode=640"},
                                             {"--mode=640x"},
                                             {"--mode=100x480"},
                                             {"--mode=640x480x"},
                                             {"--mode=99999x480"},
                                             {"--keys=k.txt"},
                                             {"--colour"}}) {
    EXPECT_FALSE(parse_options(bad, error)) << bad[0];
  }
  // The smallest screen the layout holds, and just below it with the reason.
  EXPECT_TRUE(parse_options({"--mode=320x200"}, error)) << error;
  for (const char* small : {"--mode=319x200", "--mode=320x199"}) {
    EXPECT_FALSE(parse_options({small}, error)) << small;
    EXPECT_NE(error.find("at least 320x200"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace pelira

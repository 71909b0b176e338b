/*
 * Checks the code-page layer: finding a page by name, mapping Unicode characters to one byte of a
 * page, showing bytes as UTF-8, the glyphs drawn for control bytes, and the byte-at-a-time UTF-8
 * decoder. The round-trip test ties them together: utf8_of turns a byte into text, Utf8Decoder
 * reads that text back into one character, and byte_for must return the first byte, so all three
 * must agree on each page.
 */
#include "korvel/platform/code_page.h"

#include <gtest/gtest.h>

namespace korvel::platform {
namespace {

TEST(CodePage, NamedInEitherCase) {
  // An unknown page number and the empty string both give no page, and mik and MIK name the same
  // page, so letter case does not matter.
  EXPECT_EQ(code_page_named("437"), CodePage::k437);
  EXPECT_EQ(code_page_named("MIK"), CodePage::kMik);
  EXPECT_EQ(code_page_named("mik"), CodePage::kMik);
  EXPECT_EQ(code_page_named("866"), CodePage::k866);
  EXPECT_EQ(code_page_named("1251"), std::nullopt);
  EXPECT_EQ(code_page_named(""), std::nullopt);
}

TEST(CodePage, CharactersAndTheirBytes) {
  struct Case {
    CodePage page;
    char32_t character;
    int byte;  // -1: not in the page
  };
  // Each page also gets characters it lacks: Cyrillic in 437, é in MIK, Greek alpha in 866, and a
  // character above the 16-bit range in 437.
  const Case cases[] = {
      {CodePage::k437, U'A', 'A'},       {CodePage::k437, U'\u00E9', 0x82},
      {CodePage::k437, U'\u2502', 0xB3}, {CodePage::k437, U'\u00A0', 0xFF},
      {CodePage::k437, U'\u0416', -1},   {CodePage::kMik, U'\u0410', 0x80},
      {CodePage::kMik, U'\u042F', 0x9F}, {CodePage::kMik, U'\u0430', 0xA0},
      {CodePage::kMik, U'\u044F', 0xBF}, {CodePage::kMik, U'\u2116', 0xD5},
      {CodePage::kMik, U'\u03B1', 0xE0}, {CodePage::kMik, U'\u00E9', -1},
      {CodePage::k866, U'\u0440', 0xE0}, {CodePage::k866, U'\u0401', 0xF0},
      {CodePage::k866, U'\u03B1', -1},   {CodePage::k437, U'\U0001F600', -1},
  };
  for (const Case& c : cases) {
    const auto byte = byte_for(c.page, c.character);
    if (c.byte < 0) {
      EXPECT_EQ(byte, std::nullopt) << std::hex << static_cast<unsigned>(c.character);
    } else {
      EXPECT_EQ(byte, c.byte) << std::hex << static_cast<unsigned>(c.character);
    }
  }
}

// Every byte is shown as a character that maps back to the same byte.
TEST(CodePage, EveryByteGoesThereAndBack) {
  for (CodePage page : {CodePage::k437, CodePage::kMik, CodePage::k866}) {
    // The loop starts at 0x20, so the control bytes below it are left out of the round trip; the
    // glyph tests below cover them.
    for (int b = 0x20; b <= 0xFF; ++b) {
      const std::string shown = utf8_of(page, static_cast<unsigned char>(b));
      Utf8Decoder decoder;
      // Starting at kMore means that an empty string from utf8_of fails the assertion instead of
      // passing as a decoded character.
      Utf8Decoder::State state = Utf8Decoder::State::kMore;
      for (char c : shown) state = decoder.feed(static_cast<unsigned char>(c));
      ASSERT_EQ(state, Utf8Decoder::State::kDone) << b;
      EXPECT_EQ(byte_for(page, decoder.character()), b) << b;
    }
  }
}

// Control bytes show as the old screen's glyphs; other bytes have none.
TEST(CodePage, ControlGlyphs) {
  struct Case {
    int byte;
    char32_t glyph;  // 0: none
  } cases[] = {
      {0x00, U' '},      {0x01, U'\u263A'}, {0x07, U'\u2022'}, {0x09, U'\u25CB'},
      {0x1B, U'\u2190'}, {0x1F, U'\u25BC'}, {0x7F, U'\u2302'}, {0x20, 0},
      {'A', 0},          {0x80, 0},         {0x9B, 0},
  };
  // 0x7F gets a glyph even though it lies above 0x20, while 0x80 and 0x9B get none.
  for (const Case& c : cases) {
    const auto glyph = control_glyph(static_cast<unsigned char>(c.byte));
    if (c.glyph == 0) {
      EXPECT_EQ(glyph, std::nullopt) << c.byte;
    } else {
      EXPECT_EQ(glyph, c.glyph) << c.byte;
    }
  }
}

// Control bytes are drawn as the PC font's symbols on every page; the rest as
// the page shows them.
TEST(CodePage, ControlBytesShowTheirGlyphs) {
  struct Case {
    unsigned char byte;
    const char* shown;
  };
  const Case cases[] = {
      {0x00, " "},      {0x01, "\u263A"}, {0x07, "\u2022"}, {0x0A, "\u25D9"}, {0x0D, "\u266A"},
      {0x1B, "\u2190"}, {0x1F, "\u25BC"}, {0x7F, "\u2302"}, {0x20, " "},      {'A', "A"},
  };
  for (CodePage page : {CodePage::k437, CodePage::kMik, CodePage::k866}) {
    for (const Case& c : cases) EXPECT_EQ(glyph_utf8_of(page, c.byte), c.shown) << int{c.byte};
    // From 0x80 up, glyph_utf8_of must equal utf8_of, so the control glyphs change no high byte on
    // any page.
    for (int b = 0x80; b <= 0xFF; ++b) {
      const auto byte = static_cast<unsigned char>(b);
      EXPECT_EQ(glyph_utf8_of(page, byte), utf8_of(page, byte)) << b;
    }
  }
}

TEST(Utf8Decoder, BrokenSequencesAreRefused) {
  Utf8Decoder decoder;
  // 0xD0 opens a two-byte sequence that the plain x breaks. The decoder then recovers: E2 94 82
  // still decodes to U+2502.
  EXPECT_EQ(decoder.feed(0xD0), Utf8Decoder::State::kMore);
  EXPECT_EQ(decoder.feed('x'), Utf8Decoder::State::kInvalid);
  EXPECT_EQ(decoder.feed(0x9F), Utf8Decoder::State::kInvalid);  // a lone continuation
  EXPECT_EQ(decoder.feed(0xFF), Utf8Decoder::State::kInvalid);
  EXPECT_EQ(decoder.feed(0xE2), Utf8Decoder::State::kMore);
  EXPECT_EQ(decoder.feed(0x94), Utf8Decoder::State::kMore);
  EXPECT_EQ(decoder.feed(0x82), Utf8Decoder::State::kDone);
  EXPECT_EQ(decoder.character(), U'\u2502');
}

}  // namespace
}  // namespace korvel::platform

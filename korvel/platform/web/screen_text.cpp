#include "korvel/platform/web/screen_text.h"

#include <array>

namespace korvel::platform {
namespace {

constexpr int kScreenColumns = 80;
constexpr int kTabStop = 8;

// The graphic forms of bytes 00h to 1Fh in the display's font (00h blank).
constexpr std::array<char16_t, 32> kControlGlyphs{
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};
constexpr char32_t kDeleteGlyph = 0x2302;

void append_utf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

char32_t control_glyph(unsigned char byte) {
  if (byte == 0x7F) return kDeleteGlyph;
  return byte < kControlGlyphs.size() ? kControlGlyphs[byte] : byte;
}

void ScreenText::advance(std::string& out) {
  if (++column_ < kScreenColumns) return;
  out += "\r\n";
  column_ = 0;
}

void ScreenText::show(std::string_view bytes, std::string& out) {
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    switch (byte) {
      case '\r':
        column_ = 0;
        out.push_back(c);
        break;
      case '\n':
      case '\a':
        out.push_back(c);
        break;
      case '\b':
        if (column_ > 0) {
          --column_;
          out.push_back(c);
        }
        break;
      case '\t':
        do {
          out.push_back(' ');
          advance(out);
        } while (column_ % kTabStop != 0);
        break;
      default:
        if (byte >= 0x80) {
          out += utf8_of(page_, byte);
        } else if (byte < 0x20 || byte == 0x7F) {
          append_utf8(control_glyph(byte), out);
        } else {
          out.push_back(c);
        }
        advance(out);
    }
  }
}

std::string transcript_text(CodePage page, std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      text.push_back(c);
    } else {
      text += utf8_of(page, byte);
    }
  }
  return text;
}

}  // namespace korvel::platform

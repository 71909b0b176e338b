#include "tools/korvel_results/plot_title.h"

#include <array>

namespace korvel::tools {
namespace {

// The glyphs the old display showed for bytes 00h to 1Fh, and for 7Fh (in
// UTF-8).
constexpr std::array<const char*, 32> kControlGlyphs = {
    " ",      "\u263A", "\u263B", "\u2665", "\u2666", "\u2663", "\u2660", "\u2022",
    "\u25D8", "\u25CB", "\u25D9", "\u2642", "\u2640", "\u266A", "\u266B", "\u263C",
    "\u25BA", "\u25C4", "\u2195", "\u203C", "\u00B6", "\u00A7", "\u25AC", "\u21A8",
    "\u2191", "\u2193", "\u2192", "\u2190", "\u221F", "\u2194", "\u25B2", "\u25BC"};
constexpr const char* kDeleteGlyph = "\u2302";

}  // namespace

std::string svg_text(std::string_view bytes, platform::CodePage page) {
  std::string text;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < kControlGlyphs.size()) {
      text += kControlGlyphs[byte];
    } else if (byte == 0x7F) {
      text += kDeleteGlyph;
    } else if (c == '&') {
      text += "&amp;";
    } else if (c == '<') {
      text += "&lt;";
    } else if (c == '>') {
      text += "&gt;";
    } else if (c == '"') {
      text += "&quot;";
    } else {
      text += platform::utf8_of(page, byte);
    }
  }
  return text;
}

}  // namespace korvel::tools

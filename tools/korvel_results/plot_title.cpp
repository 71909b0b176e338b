/*
 * Escapes bytes for SVG: the four characters XML reserves become entities, and every other byte
 * becomes the UTF-8 of its glyph in the given code page.
 */
#include "tools/korvel_results/plot_title.h"

namespace korvel::tools {

std::string svg_text(std::string_view bytes, platform::CodePage page) {
  std::string text;
  for (const char c : bytes) {
    switch (c) {
      case '&':
        text += "&amp;";
        break;
      case '<':
        text += "&lt;";
        break;
      case '>':
        text += "&gt;";
        break;
      case '"':
        text += "&quot;";
        break;
      default:
        text += platform::glyph_utf8_of(page, static_cast<unsigned char>(c));
    }
  }
  return text;
}

}  // namespace korvel::tools

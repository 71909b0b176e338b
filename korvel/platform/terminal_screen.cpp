/*
 * Turns single console bytes into terminal text while tracking the cursor column and whether the
 * current row holds text. Both are needed to reproduce the wrap after the 80th column and to erase
 * back across it.
 */
#include "korvel/platform/terminal_screen.h"

namespace korvel::platform {
namespace {

constexpr int kScreenColumns = 80;
constexpr int kTabWidth = 8;

}  // namespace

// Called once per shown character; the 80th character makes column_ reach 80, emits CR LF and
// starts a fresh, empty row at column 0.
void TerminalScreen::advance(std::string& out) {
  ++column_;
  row_has_text_ = true;
  // The old screen moved to the next row after the 80th column at once.
  if (column_ == kScreenColumns) {
    out += "\r\n";
    column_ = 0;
    row_has_text_ = false;
  }
}

// ESC[A moves up a row and ESC[80G moves to its column 80. The space blanks that cell and pushes
// the cursor on, so ESC[80G is sent again to sit on the blanked cell, which is recorded as column
// 79 of a row with text.
std::string TerminalScreen::erase_on_row_above() {
  const std::string last_column = "\x1b[" + std::to_string(kScreenColumns) + "G";
  moved_to(kScreenColumns - 1, true);
  return "\x1b[A" + last_column + " " + last_column;
}

void TerminalScreen::put(char c, std::string& out) {
  const auto byte = static_cast<unsigned char>(c);
  switch (c) {
    case '\r':
      column_ = 0;
      out += c;
      return;
    case '\n':
      row_has_text_ = false;
      out += c;
      return;
    case '\a':
      out += c;
      return;
    case '\b':
      if (column_ > 0) --column_;
      out += c;
      return;
    case '\t':
      // In a transcript a TAB is not expanded; it falls through, is passed on as it is and counts
      // as one column.
      if (!shows_glyphs_) break;
      // There is always at least one blank: from column 3 five blanks reach 8, and from column 0
      // eight blanks do. At column 76 the fourth blank wraps to column 0, which ends the loop.
      do {
        out += ' ';
        advance(out);
      } while (column_ % kTabWidth != 0);
      return;
    default:
      break;
  }
  if (byte >= 0x80) {
    out += utf8_of(page_, byte);
  } else if (const auto glyph = control_glyph(byte); glyph && shows_glyphs_) {
    out += utf8_of_character(*glyph);
  } else {
    out += c;
  }
  advance(out);
}

}  // namespace korvel::platform

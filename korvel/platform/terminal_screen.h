#pragma once

#include <string>
#include <string_view>

#include "korvel/platform/code_page.h"

namespace korvel::platform {

// The console's bytes as the old text screen showed them, turned into what a
// UTF-8 terminal (a real one, or the page's) is sent: 80 columns that wrap at once after the 80th,
// bytes from 80h as the page's characters. On a terminal (`shows_glyphs`) BEL, BS, LF and CR act,
// TAB moves on with blanks to the next multiple of 8 columns, and every other control byte and 7Fh
// shows as its glyph, so no stored byte reaches the terminal as a control sequence; otherwise (a
// transcript) the bytes below 80h pass as they are.
class TerminalScreen {
 public:
  TerminalScreen(CodePage page, bool shows_glyphs) : page_(page), shows_glyphs_(shows_glyphs) {}

  // Appends what the terminal is sent for `c` to `out`.
  void put(char c, std::string& out);
  void show(std::string_view bytes, std::string& out) {
    for (char c : bytes) put(c, out);
  }

  void set_code_page(CodePage page) { page_ = page; }
  // The cursor was moved by other means.
  void moved_to(int column, bool row_has_text) {
    column_ = column;
    row_has_text_ = row_has_text;
  }
  int column() const { return column_; }
  // Backspace after the line wrapped past column 80 erases the last character
  // of the row above: the sequence that blanks it and leaves the cursor on it.
  std::string erase_on_row_above();
  bool row_has_text() const { return row_has_text_; }

 private:
  void advance(std::string& out);

  CodePage page_;
  bool shows_glyphs_;
  int column_ = 0;
  bool row_has_text_ = false;
};

}  // namespace korvel::platform

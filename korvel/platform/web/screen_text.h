#pragma once

#include <string>
#include <string_view>

#include "korvel/platform/code_page.h"

namespace korvel::platform {

// The character the old screen showed for a control byte (below 20h, and
// 7Fh) that it did not act on: the code page's graphic form.
char32_t control_glyph(unsigned char byte);

// The program's screen bytes as the page's 80-column terminal is given them.
// CR, LF, BS and BEL act as on the old screen; TAB moves with blanks to the
// next multiple of 8 columns; every other control byte is shown as its glyph,
// so no stored byte reaches the terminal as a control sequence. Bytes of 80h
// and above go through the code page. After the 80th column the row ends at
// once, as the old screen moved on.
class ScreenText {
 public:
  explicit ScreenText(CodePage page) : page_(page) {}

  // Appends the terminal's UTF-8 text for `bytes` to `out`.
  void show(std::string_view bytes, std::string& out);
  // The cursor was moved to `column` (0 to 79) by other means.
  void move_to(int column) { column_ = column; }
  int column() const { return column_; }

 private:
  void advance(std::string& out);
  CodePage page_;
  int column_ = 0;
};

// The transcript form of screen bytes: below 80h as they are (a transcript is
// a byte record, as the piped console writes it), above through the code page.
std::string transcript_text(CodePage page, std::string_view bytes);

}  // namespace korvel::platform

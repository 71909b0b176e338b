#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "korvel/platform/code_page.h"
#include "korvel/platform/console.h"
#include "korvel/platform/terminal_screen.h"

namespace korvel::platform {

// What every console on a UTF-8 terminal (the Linux terminal, the page's)
// does alike: it keeps the cursor's column as the old screen did, and sends
// the same bytes to erase the last character echoed and to move the cursor.
// Each call appends what the terminal is sent to `out`.
class ConsoleCore {
 public:
  ConsoleCore(CodePage page, bool shows_glyphs) : screen_(page, shows_glyphs) {}

  const TerminalScreen& screen() const { return screen_; }
  void show(std::string_view bytes, std::string& out) { screen_.show(bytes, out); }
  void set_code_page(CodePage page) { screen_.set_code_page(page); }

  // The line editor's backspace: the character before the cursor blanked,
  // on the row above when the line wrapped past column 80 there.
  void erase_last(std::string& out);
  void set_text_mode(std::string& out);
  static void clear_screen(std::string& out);
  void set_cursor(int row, int column, std::string& out);

 private:
  TerminalScreen screen_;
};

// The RETURN wait: keys from `next_key` until RETURN, every other key refused
// with a bell; RETURN is echoed as a carriage return and the console flushed.
// No key from `next_key` stands for a RETURN (a line the page queued).
void wait_for_return(Console& console, const std::function<std::optional<char>()>& next_key);

}  // namespace korvel::platform

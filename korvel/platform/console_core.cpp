#include "korvel/platform/console_core.h"

#include <string>

namespace korvel::platform {

void ConsoleCore::erase_last(std::string& out) {
  if (screen_.column() > 0) {
    screen_.show("\b \b", out);
    return;
  }
  // Writing there leaves the cursor on it, as wanted.
  out += screen_.erase_on_row_above();
}

void ConsoleCore::set_text_mode(std::string& out) {
  out += "\x1b[2J\x1b[H";
  screen_.moved_to(0, false);
}

void ConsoleCore::clear_screen(std::string& out) {
  out += "\x1b[2J";
}

void ConsoleCore::set_cursor(int row, int column, std::string& out) {
  out += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
  // What the row holds is not known. A backspace erases only what the line
  // editor echoed after the move, so that does not matter to it; taking the
  // row as holding text makes the end leave a new line, which is safe.
  screen_.moved_to(column, true);
}

void wait_for_return(Console& console, const std::function<std::optional<char>()>& next_key) {
  for (;;) {
    const std::optional<char> key = next_key();
    if (!key || *key == '\r' || *key == '\n') {
      console.write("\r");
      console.flush();
      return;
    }
    console.write("\a");
  }
}

}  // namespace korvel::platform

#pragma once

#include <functional>
#include <string>

#include "korvel/platform/code_page.h"
#include "korvel/platform/console.h"
#include "korvel/platform/line_editor.h"
#include "korvel/platform/terminal_screen.h"
#include "korvel/platform/web/web_video.h"

namespace korvel::platform {

// The console in the page. Keys pressed on the page are edited into lines as
// on the terminal (echo, backspace, bell past the maximum, RETURN echoed as a
// carriage return) and are what a run's key poll sees. Lines pasted or given
// to the page's script arrive whole, as piped input does: echoed with a
// carriage return, cut to the dialogue's maximum, never seen by the poll.
// Output is held until the program waits or gives the browser its turn.
class WebConsole : public Console, private LineEcho {
 public:
  // `before_wait` runs whenever the program is about to wait for the user
  // (devices hand over what they hold then).
  WebConsole(CodePage page, WebVideo& video, std::function<void()> before_wait);

  void write(std::string_view bytes) override;
  std::string read_line(std::size_t max) override;
  void wait_return() override;
  std::optional<char> poll_key() override;
  void set_text_mode() override;
  void clear_screen() override;
  void set_cursor(int row, int column) override;
  void flush() override;

 private:
  void settle();
  // The next key pressed, waiting for it; a queued line instead, when
  // `line_wanted` and a line is there (then the key is nothing).
  std::optional<char> next_key(std::string* line_wanted);
  // The code-page bytes of a queued line, cut to `max`.
  std::string stored_line(std::string_view utf8, std::size_t max) const;
  void put_terminal(std::string_view text);
  void echo(char byte) override { write(std::string_view(&byte, 1)); }
  void erase_last() override;

  CodePage page_;
  WebVideo& video_;
  std::function<void()> before_wait_;
  TerminalScreen screen_;
  std::string terminal_;
  std::string transcript_;
  int polls_since_clock_read_ = 0;
  double next_turn_ms_ = 0;
};

}  // namespace korvel::platform

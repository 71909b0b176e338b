#pragma once

#include <functional>
#include <string>

#include "korvel/platform/code_page.h"
#include "korvel/platform/console.h"
#include "korvel/platform/console_core.h"
#include "korvel/platform/line_editor.h"
#include "korvel/platform/pacer.h"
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
  // (devices hand over what they hold then); `code_page_chosen` when the page
  // has chosen another code page, once what was written before is shown.
  WebConsole(CodePage page, WebVideo& video, std::function<void()> before_wait,
             std::function<void(CodePage)> code_page_chosen);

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
  // Hands the page what is held and gives the browser its turn.
  void give_turn();
  // Takes up the code page the page has chosen, if it changed.
  void follow_code_page();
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
  std::function<void(CodePage)> code_page_chosen_;
  ConsoleCore core_;
  std::string terminal_;
  std::string transcript_;
  // A run gives the browser its turn (keys, drawing) about once a frame.
  Pacer turns_;
};

}  // namespace korvel::platform

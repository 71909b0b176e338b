#pragma once

#include <termios.h>

#include <cstdint>

#include "korvel/platform/code_page.h"
#include "korvel/platform/console.h"
#include "korvel/platform/console_core.h"
#include "korvel/platform/line_editor.h"
#include "korvel/platform/linux/buffered_output.h"
#include "korvel/platform/linux/picture_keys.h"
#include "korvel/platform/pacer.h"

namespace korvel::platform {

// The console on a terminal: raw mode with the old line editor (echo,
// backspace, characters beyond the maximum refused with a bell, RETURN echoed
// as a carriage return only) and an 80-column screen that wraps after column
// 80 whatever the terminal's width. The terminal speaks UTF-8, the program
// one byte per character in `page`: keys are stored as the page's bytes
// (refused with a bell when the page lacks them) and bytes of 80h and above
// are shown as the page's characters. On a terminal screen, control bytes
// show as the old screen showed them (terminal_screen.h). The terminal's settings come back, and
// the cursor goes to a new line, when the console is destroyed; a signal that
// ends the program while a key is awaited or polled throws Interrupted, which
// unwinds to that. Keys typed into a picture window count as typed
// on the terminal.
class TerminalConsole : public Console, public ScreenSharing, private LineEcho {
 public:
  TerminalConsole(int input_fd, int output_fd, CodePage page = CodePage::k437);
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void write(std::string_view bytes) override;
  std::string read_line(std::size_t max) override;
  void wait_return() override;
  std::optional<char> poll_key() override;
  void set_text_mode() override;
  void clear_screen() override;
  void set_cursor(int row, int column) override;
  void flush() override { output_.flush(); }

  void hand_over_screen(bool picture_owns_screen) override;
  void attach_picture_keys(PictureKeys* keys) override { picture_ = keys; }

  // The settings found at start, for the last-resort restore; null when the
  // input is no terminal.
  const termios* saved_settings() const { return has_saved_settings_ ? &saved_settings_ : nullptr; }
  const BufferedOutput& output() const { return output_; }

 private:
  // One key from the terminal, waiting for it; escape sequences (arrow and
  // function keys) are skipped. Throws EndOfInput when the terminal is gone.
  char read_key();
  bool key_waiting();
  // Waits until the terminal has input, or briefly when a picture window may
  // have keys too; false when that time ran out.
  bool wait_for_input();
  void put(char c);
  void echo(char byte) override { put(byte); }
  void erase_last() override;

  int input_fd_;
  termios saved_settings_{};
  bool has_saved_settings_ = false;
  BufferedOutput output_;
  CodePage page_;
  ConsoleCore core_;
  std::string shown_;  // what one screen byte became
  Pacer pacer_ = keyboard_pacer();
  PictureKeys* picture_ = nullptr;
  bool screen_handed_over_ = false;
};

}  // namespace korvel::platform

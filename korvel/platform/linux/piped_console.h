#pragma once

#include "korvel/platform/console.h"
#include "korvel/platform/linux/buffered_output.h"
#include "korvel/platform/linux/line_reader.h"
#include "korvel/platform/linux/picture_keys.h"
#include "korvel/platform/pacer.h"
#include "korvel/platform/terminal_screen.h"

namespace korvel::platform {

// The console when standard input is not a terminal. Lines come from the
// input (LF, CR LF or CR), are echoed with a carriage return as on the
// terminal, and lose the characters past the dialogue's maximum (the rest of
// a long line is skipped as it is read). Screen bytes go to the output
// unchanged, unless the output is a terminal: there they show as on the
// old screen (terminal_screen.h), whatever a script's lines hold. Clearing, cursor moves and mode
// switches write nothing, so a transcript holds exactly the program's texts and the echoed input.
// The keyboard poll never sees a key of the input, so a run cannot eat
// scripted lines; keys typed into a picture window do reach it (the blank
// interrupts a run), but lines and RETURN waits come from the input alone.
// A signal that ends the program throws Interrupted at the next poll or wait.
class PipedConsole : public Console, public ScreenSharing {
 public:
  PipedConsole(int input_fd, int output_fd, CodePage page = CodePage::k437);
  ~PipedConsole() override { hand_over_screen(false); }
  PipedConsole(const PipedConsole&) = delete;
  PipedConsole& operator=(const PipedConsole&) = delete;

  void write(std::string_view bytes) override { put(bytes); }
  std::string read_line(std::size_t max) override;
  void wait_return() override;
  std::optional<char> poll_key() override;
  void set_text_mode() override {}
  void clear_screen() override {}
  void set_cursor(int, int) override {}
  void flush() override { output_.flush(); }

  // The transcript keeps every byte: while the picture owns the terminal's
  // screen the output is held back, and follows once the picture is gone.
  void hand_over_screen(bool picture_owns_screen) override;
  void attach_picture_keys(PictureKeys* keys) override { picture_ = keys; }

  const BufferedOutput& output() const { return output_; }

 private:
  std::string next_line(std::size_t max);
  void put(std::string_view bytes);
  LineReader input_;
  BufferedOutput output_;
  std::optional<TerminalScreen> screen_;  // only when the output is a terminal
  std::string shown_;
  PictureKeys* picture_ = nullptr;
  Pacer pacer_ = keyboard_pacer();
  bool holding_ = false;
  std::string held_;
};

}  // namespace korvel::platform

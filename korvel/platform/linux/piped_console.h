#pragma once

#include "korvel/platform/console.h"
#include "korvel/platform/linux/buffered_output.h"
#include "korvel/platform/linux/line_reader.h"

namespace korvel::platform {

// The console when standard input is not a terminal. Lines come from the
// input (LF or CR LF), are echoed with a carriage return as on the terminal,
// and lose the characters past the dialogue's maximum. Screen bytes go to the
// output unchanged; clearing, cursor moves and mode switches write nothing,
// so a transcript holds exactly the program's texts and the echoed input.
// The keyboard poll never sees a key, so a run cannot eat scripted lines.
class PipedConsole : public Console {
 public:
  PipedConsole(int input_fd, int output_fd) : input_(input_fd), output_(output_fd) {}

  void write(std::string_view bytes) override { output_.append(bytes); }
  std::string read_line(std::size_t max) override;
  void wait_return() override;
  std::optional<char> poll_key() override { return std::nullopt; }
  void set_text_mode() override {}
  void clear_screen() override {}
  void set_cursor(int, int) override {}
  void flush() override { output_.flush(); }

 private:
  std::string next_line();
  LineReader input_;
  BufferedOutput output_;
};

}  // namespace korvel::platform

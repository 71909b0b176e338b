#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace korvel {

// Where the shell goes when the running handler returns.
enum class ShellMode { kStartMenu, kCommandLoop, kEnd };

// The state of the start menu and the command loop, held for the program's
// life.
struct ShellState {
  // The last line read at the command prompt or the start menu, with the
  // carriage return that ended it. Handlers take their arguments from it.
  std::string command_line;
  // A command typed at a pause: the command loop runs it, without a prompt,
  // once the command that paused has returned, so commands typed at pauses
  // never nest however many follow each other.
  bool command_pending = false;

  // Set when a model is typed or loaded and by CS; cleared by every run.
  bool nothing_calculated = false;
  // Off: the display joins the points of a curve with lines; on: dots.
  bool dot_display = false;
  // The run mode handed to the run driver with the output mode.
  bool proceed = false;

  // The name last typed in the model file dialogue; shown in listing headings.
  std::string model_file_name;
  // What the user edits of the model (no run's state), as F last loaded it
  // or DF last saved it.
  std::vector<std::uint8_t> kept_model;

  ShellMode mode = ShellMode::kStartMenu;

  // Character `i` of the command line, 0 past its end (after the carriage
  // return nothing was typed).
  char command_char(std::size_t i) const {
    return i < command_line.size() ? command_line[i] : '\0';
  }
  // Typed characters, the carriage return not counted.
  std::size_t typed_length() const { return command_line.empty() ? 0 : command_line.size() - 1; }
};

// Commands and one-letter answers are compared with bits 5 and 7 cleared:
// lower case becomes upper case, ':' becomes 0x1A, a blank becomes 0.
constexpr char reduced(char c) {
  return static_cast<char>(c & 0x5F);
}

}  // namespace korvel

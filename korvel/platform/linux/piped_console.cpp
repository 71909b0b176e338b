/*
 * Reads scripted lines from an input that is not a terminal and writes the transcript. Output
 * passes through TerminalScreen only when the output is a terminal, and it is held back while a
 * picture owns that screen.
 */
#include "korvel/platform/linux/piped_console.h"

#include <unistd.h>

#include "korvel/platform/linux/exit_path.h"

namespace korvel::platform {

PipedConsole::PipedConsole(int input_fd, int output_fd, CodePage page)
    : input_(input_fd), output_(output_fd) {
  if (::isatty(output_fd) != 0) screen_.emplace(page, true);
}

std::string PipedConsole::next_line(std::size_t max) {
  // Pending output and any undrawn picture are shown before blocking, so a prompt appears before
  // its line is read.
  output_.flush();
  if (picture_ != nullptr) picture_->settle();
  auto line = input_.next(max);
  if (!line) throw EndOfInput{};
  return std::move(*line);
}

void PipedConsole::put(std::string_view bytes) {
  if (screen_) {
    shown_.clear();
    for (char c : bytes) screen_->put(c, shown_);
    bytes = shown_;
  }
  if (holding_) {
    held_.append(bytes);
  } else {
    output_.append(bytes);
  }
}

void PipedConsole::hand_over_screen(bool picture_owns_screen) {
  output_.flush();
  holding_ = picture_owns_screen;
  // Held bytes are released only when the screen comes back and some bytes were held.
  if (holding_ || held_.empty()) return;
  output_.append(held_);
  held_.clear();
}

std::string PipedConsole::read_line(std::size_t max) {
  std::string line = next_line(max);
  put(line);
  put("\r");
  return line;
}

void PipedConsole::wait_return() {
  next_line(0);  // every character before the RETURN is refused
  put("\r");
}

std::optional<char> PipedConsole::poll_key() {
  ExitPath::check();
  if (picture_ == nullptr || !pacer_.due()) return std::nullopt;
  return picture_->next_key(false);
}

}  // namespace korvel::platform

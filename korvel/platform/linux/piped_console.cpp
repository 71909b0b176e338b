#include "korvel/platform/linux/piped_console.h"

#include "korvel/platform/linux/exit_path.h"

namespace korvel::platform {

std::string PipedConsole::next_line(std::size_t max) {
  output_.flush();
  if (picture_ != nullptr) picture_->settle();
  auto line = input_.next(max);
  if (!line) throw EndOfInput{};
  return std::move(*line);
}

std::string PipedConsole::read_line(std::size_t max) {
  std::string line = next_line(max);
  output_.append(line);
  output_.append('\r');
  return line;
}

void PipedConsole::wait_return() {
  next_line(0);  // every character before the RETURN is refused
  output_.append('\r');
}

std::optional<char> PipedConsole::poll_key() {
  ExitPath::check();
  return picture_ == nullptr ? std::nullopt : picture_->next_key(false);
}

}  // namespace korvel::platform

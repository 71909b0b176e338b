#include "korvel/platform/linux/piped_console.h"

namespace korvel::platform {

std::string PipedConsole::next_line() {
  output_.flush();
  if (picture_ != nullptr) picture_->settle();
  auto line = input_.next();
  if (!line) throw EndOfInput{};
  return std::move(*line);
}

std::string PipedConsole::read_line(std::size_t max) {
  std::string line = next_line();
  if (line.size() > max) line.resize(max);
  output_.append(line);
  output_.append('\r');
  return line;
}

void PipedConsole::wait_return() {
  next_line();  // every character before the RETURN is refused
  output_.append('\r');
}

}  // namespace korvel::platform

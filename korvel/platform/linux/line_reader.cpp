#include "korvel/platform/linux/line_reader.h"

#include <unistd.h>

#include <cerrno>

namespace korvel::platform {

bool LineReader::fill() {
  if (ended_) return false;
  buffer_.erase(0, position_);
  position_ = 0;
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ended_ = true;
      return false;
    }
    buffer_.append(chunk, static_cast<std::size_t>(n));
    return true;
  }
}

std::optional<std::string> LineReader::next() {
  for (;;) {
    const std::size_t end = buffer_.find('\n', position_);
    if (end != std::string::npos) {
      std::string line = buffer_.substr(position_, end - position_);
      position_ = end + 1;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
    if (!fill()) break;
  }
  if (position_ >= buffer_.size()) return std::nullopt;
  std::string line = buffer_.substr(position_);
  position_ = buffer_.size();
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace korvel::platform

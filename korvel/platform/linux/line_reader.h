#pragma once

#include <optional>
#include <string>

namespace korvel::platform {

// Lines of a byte stream ended by LF or CR LF; a last line without its end
// counts as a line. Reads in large pieces.
class LineReader {
 public:
  explicit LineReader(int fd) : fd_(fd) {}
  // The next line without its end, or nothing at the end of input.
  std::optional<std::string> next();

 private:
  bool fill();
  int fd_;
  std::string buffer_;
  std::size_t position_ = 0;
  bool ended_ = false;
};

}  // namespace korvel::platform

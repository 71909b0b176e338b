#pragma once

#include <string>
#include <string_view>

namespace korvel::platform {

// Bytes for a file descriptor, collected and written in large pieces so that
// a screen full of text costs a few system calls, not one per character.
class BufferedOutput {
 public:
  explicit BufferedOutput(int fd) : fd_(fd) {}
  ~BufferedOutput() { flush(); }
  BufferedOutput(const BufferedOutput&) = delete;
  BufferedOutput& operator=(const BufferedOutput&) = delete;

  void append(std::string_view bytes) {
    buffer_.append(bytes);
    if (buffer_.size() >= kLimit) flush();
  }
  void append(char c) {
    buffer_.push_back(c);
    if (buffer_.size() >= kLimit) flush();
  }
  void flush();

 private:
  static constexpr std::size_t kLimit = 1 << 14;
  int fd_;
  std::string buffer_;
};

}  // namespace korvel::platform

#pragma once

#include <string>
#include <string_view>

namespace korvel::platform {

// The screen stream for a file descriptor, collected and written in large
// pieces so that a screen full of text costs a few system calls, not one per
// character. A write that fails for good (a full disk, a closed descriptor)
// is reported once on standard error; the bytes from then on are dropped and
// error() tells the program to end with a failure.
class BufferedOutput {
 public:
  explicit BufferedOutput(int fd) : fd_(fd) {}
  ~BufferedOutput() { flush(); }
  BufferedOutput(const BufferedOutput&) = delete;
  BufferedOutput& operator=(const BufferedOutput&) = delete;

  void append(std::string_view bytes) {
    if (error_ != 0) return;
    buffer_.append(bytes);
    if (buffer_.size() >= kLimit) flush();
  }
  void append(char c) {
    if (error_ != 0) return;
    buffer_.push_back(c);
    if (buffer_.size() >= kLimit) flush();
  }
  void flush();

  // The error that lost screen bytes, or 0 while every byte arrived.
  int error() const { return error_; }

 private:
  static constexpr std::size_t kLimit = 1 << 14;
  int fd_;
  std::string buffer_;
  int error_ = 0;
};

}  // namespace korvel::platform

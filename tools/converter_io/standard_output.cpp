/*
 * Gathers bytes in a buffer and passes them to raw write calls once 64 KiB have built up or flush
 * is called. The first errno is kept, so every later write fails at once and error() can report
 * it.
 */
#include "tools/converter_io/standard_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace korvel::tools {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

}  // namespace

bool StandardOutput::open() {
  // F_GETFD fails only when the descriptor is not open.
  return ::fcntl(STDOUT_FILENO, F_GETFD) != -1;
}

bool StandardOutput::write(std::string_view bytes) {
  if (error_ != 0) return false;
  buffer_.append(bytes);
  return buffer_.size() < kBufferSize || flush();
}

bool StandardOutput::flush() {
  std::size_t done = 0;
  while (done < buffer_.size() && error_ == 0) {
    const ssize_t n = ::write(STDOUT_FILENO, buffer_.data() + done, buffer_.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      // A write of zero bytes is recorded as EIO so the loop cannot spin. The buffer is dropped
      // whether the flush succeeded or not.
      error_ = n < 0 ? errno : EIO;
    }
  }
  buffer_.clear();
  return error_ == 0;
}

std::string StandardOutput::error() const {
  return std::string("standard output: ") + std::strerror(error_);
}

}  // namespace korvel::tools

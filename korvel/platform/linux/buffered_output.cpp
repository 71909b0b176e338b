#include "korvel/platform/linux/buffered_output.h"

#include <unistd.h>

#include <cerrno>

namespace korvel::platform {

void BufferedOutput::flush() {
  std::size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // a closed pipe: the bytes have nowhere to go
    done += static_cast<std::size_t>(n);
  }
  buffer_.clear();
}

}  // namespace korvel::platform

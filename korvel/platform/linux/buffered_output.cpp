/*
 * Writes out the collected screen bytes, retrying interrupted and would-block writes, and on a
 * lasting failure records the error once.
 */
#include "korvel/platform/linux/buffered_output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "korvel/platform/linux/error_report.h"

namespace korvel::platform {

void BufferedOutput::flush() {
  std::size_t done = 0;
  // The buffer is cleared afterwards either way, so bytes a failure left unwritten are dropped.
  while (done < buffer_.size() && error_ == 0) {
    const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      // A signal that ends the program still wants the transcript whole.
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // The descriptor is non-blocking and full: waiting until it takes bytes again avoids
      // spinning.
      pollfd request{fd_, POLLOUT, 0};
      ::poll(&request, 1, -1);
    } else {
      // A write of zero bytes counts as EIO; with error_ set, append drops all later bytes, so the
      // failure is reported once.
      error_ = n < 0 ? errno : EIO;
      report_error("standard output: " + std::string(reason(error_)) +
                   "; the screen output is lost");
    }
  }
  buffer_.clear();
}

}  // namespace korvel::platform

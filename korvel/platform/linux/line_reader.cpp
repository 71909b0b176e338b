/*
 * Splits input from a file descriptor into lines, waiting through ExitPath so an ending signal can
 * interrupt a blocked wait. fill() refills the single chunk buffer. next() scans it for LF or CR,
 * keeps at most `keep` characters, and remembers a final CR so that an LF starting the next chunk
 * is dropped.
 */
#include "korvel/platform/linux/line_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "korvel/platform/linux/exit_path.h"

namespace korvel::platform {

bool LineReader::fill() {
  begin_ = end_ = 0;
  while (!ended_) {
    ExitPath::wait_readable(fd_);
    const ssize_t n = ::read(fd_, chunk_.data(), chunk_.size());
    if (n > 0) {
      end_ = static_cast<std::size_t>(n);
      return true;
    }
    // EINTR is retried. Zero bytes or any other error ends the input for good.
    if (n < 0 && errno == EINTR) continue;
    ended_ = true;
  }
  return false;
}

std::optional<std::string> LineReader::next(std::size_t keep) {
  std::string line;
  bool started = false;
  for (;;) {
    if (begin_ == end_ && !fill()) break;
    if (after_cr_) {
      after_cr_ = false;
      if (chunk_[begin_] == '\n') {
        ++begin_;
        continue;
      }
    }
    const char* first = chunk_.data() + begin_;
    const char* last = chunk_.data() + end_;
    const char* stop = std::find_if(first, last, [](char c) { return c == '\n' || c == '\r'; });
    const auto length = static_cast<std::size_t>(stop - first);
    // With keep 10 and 8 characters already kept, at most 2 more are appended.
    line.append(first, std::min(length, keep - std::min(keep, line.size())));
    if (stop != last) {
      after_cr_ = *stop == '\r';
      begin_ += length + 1;
      return line;
    }
    started = started || length > 0;
    begin_ = end_;
  }
  // Input that ends with nothing after the last line end gives nothing; an empty line that has its
  // end returns "".
  if (!started) return std::nullopt;
  return line;
}

}  // namespace korvel::platform

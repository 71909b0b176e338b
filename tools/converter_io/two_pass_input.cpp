/*
 * Reads an input in 16 KiB chunks more than once. open records whether the descriptor is a regular
 * file that can be rewound. For a regular file, each later pass seeks back to the start; for
 * anything else, the first pass makes a nameless temporary copy, writing each chunk into it before
 * handing the chunk to the callback, and later passes read that copy. Failures are kept as text in
 * error_ through fail. pass depends on open having succeeded.
 */
#include "tools/converter_io/two_pass_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace korvel::tools {
namespace {

constexpr std::size_t kChunkSize = 16 * 1024;

// Writes all of `bytes`; the errno value of a failure, else 0.
int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes is reported as EIO instead of being retried forever.
    if (n <= 0) return n < 0 ? errno : EIO;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

}  // namespace

TwoPassInput::~TwoPassInput() {
  if (fd_ >= 0) ::close(fd_);
  if (copy_ >= 0) ::close(copy_);
}

bool TwoPassInput::fail(std::string_view what, int error_number) {
  error_ = std::string(what) + ": " + std::strerror(error_number);
  return false;
}

bool TwoPassInput::open(const std::string& path) {
  // O_CLOEXEC keeps the descriptor out of any program this one starts.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return fail("cannot be opened", errno);
  struct stat status {};
  if (::fstat(fd_, &status) != 0) return fail("cannot be opened", errno);
  if (S_ISDIR(status.st_mode)) {
    error_ = "is a folder, not a file";
    return false;
  }
  // Only regular files are rewound; pipes, terminals and devices are copied on the first pass.
  rereadable_ = S_ISREG(status.st_mode);
  return true;
}

bool TwoPassInput::make_copy() {
  const char* folder = std::getenv("TMPDIR");
  // mkstemp replaces the six X's in place, so name must be a writable buffer ending in them.
  std::string name = std::string(folder && *folder ? folder : "/tmp") + "/korvel-input-XXXXXX";
  copy_ = ::mkstemp(name.data());
  if (copy_ < 0) return fail("no temporary copy can be made", errno);
  // Nameless from here on: closing it, however the program ends, removes it.
  ::unlink(name.c_str());
  return true;
}

TwoPassInput::PassEnd TwoPassInput::pass(const std::function<bool(std::string_view)>& take) {
  // The first pass always reads fd_; later passes over input that cannot be rewound read the copy
  // instead.
  const int fd = passed_ && !rereadable_ ? copy_ : fd_;
  const bool copying = !passed_ && !rereadable_;
  if (copying && !make_copy()) return PassEnd::kFailed;
  // The copy also needs this seek, because the first pass leaves it positioned at its end.
  if (passed_ && ::lseek(fd, 0, SEEK_SET) != 0) {
    fail("cannot be read again", errno);
    return PassEnd::kFailed;
  }
  passed_ = true;
  std::array<char, kChunkSize> chunk;
  for (;;) {
    const ssize_t n = ::read(fd, chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      fail("read error", errno);
      return PassEnd::kFailed;
    }
    if (n == 0) return PassEnd::kEnd;
    const std::string_view bytes(chunk.data(), static_cast<std::size_t>(n));
    if (copying) {
      if (const int error = write_all(copy_, bytes); error != 0) {
        fail("cannot be copied to a temporary file", error);
        return PassEnd::kFailed;
      }
    }
    if (!take(bytes)) return PassEnd::kStopped;
  }
}

}  // namespace korvel::tools

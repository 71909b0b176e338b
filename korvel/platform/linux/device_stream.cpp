#include "korvel/platform/linux/device_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <optional>

#include "korvel/platform/linux/error_report.h"
#include "korvel/platform/linux/exit_path.h"

namespace korvel::platform {
namespace {

// SIGPIPE blocked for the writes it guards; one that a write raised is taken
// away before the old mask comes back, so it never reaches the program.
class PipeSignalBlock {
 public:
  PipeSignalBlock() {
    ::sigemptyset(&pipe_);
    ::sigaddset(&pipe_, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
  }
  ~PipeSignalBlock() {
    sigset_t pending;
    ::sigpending(&pending);
    if (!::sigismember(&old_, SIGPIPE) && ::sigismember(&pending, SIGPIPE)) {
      const timespec no_wait{};
      ::sigtimedwait(&pipe_, nullptr, &no_wait);
    }
    ::pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  PipeSignalBlock(const PipeSignalBlock&) = delete;
  PipeSignalBlock& operator=(const PipeSignalBlock&) = delete;

 private:
  sigset_t pipe_{};
  sigset_t old_{};
};

}  // namespace

DeviceStream::DeviceStream(std::string device, std::string path, std::function<void(int)> on_open)
    : device_(std::move(device)), path_(std::move(path)), on_open_(std::move(on_open)) {}

DeviceStream::~DeviceStream() {
  close();
}

void DeviceStream::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void DeviceStream::fail(int error_number) {
  close();
  if (failing_) return;
  failing_ = true;
  report_error(device_ + " " + path_ + ": " + std::string(reason(error_number)) + "; " + device_ +
               " output is lost until it works again");
}

bool DeviceStream::open() {
  if (fd_ >= 0) return true;
  // Without O_NONBLOCK a FIFO with no reader would hold the program here.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOCTTY | O_CLOEXEC | O_NONBLOCK,
               0666);
  if (fd_ < 0) {
    fail(errno);
    return false;
  }
  // Writes wait for the device again, as printing on the old machine did.
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
  struct stat status {};
  may_break_ = ::fstat(fd_, &status) == 0 && (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode));
  if (on_open_) on_open_(fd_);
  return true;
}

void DeviceStream::write(const char* bytes, std::size_t size) {
  // A program asked to end must not wait for a device that takes nothing.
  if (size == 0 || ExitPath::pending_signal() != 0 || !open()) return;
  std::optional<PipeSignalBlock> block;
  if (may_break_) block.emplace();
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd_, bytes + done, size - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      if (ExitPath::pending_signal() != 0) return;
    } else {
      fail(n < 0 ? errno : EIO);
      return;
    }
  }
  failing_ = false;
}

}  // namespace korvel::platform

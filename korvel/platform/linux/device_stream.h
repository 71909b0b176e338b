#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace korvel::platform {

// The byte stream to the printer or the plotter: a file (appended to), a
// FIFO or a device, opened at the first bytes. As the old machine left a
// failing printer to the operating system, which told the user and let the
// program go on, a stream never holds or ends the program: the path is opened
// without waiting for a reader, a reader that goes away raises no SIGPIPE,
// and the first failure of a stretch of failures is told on standard error
// ("korvel: printer KORVEL.PRN: No space left on device; printer output is
// lost until it works again"). The bytes of a failed write are dropped; the
// next write opens the path again, and once one succeeds a later failure is
// told again. Writes to a device that is slow to take them wait, as the old
// printer call did, until the program is asked to end.
class DeviceStream {
 public:
  // `device` names it in messages: "printer" or "plotter". `on_open` sets up
  // each newly opened descriptor (the serial line's settings).
  DeviceStream(std::string device, std::string path, std::function<void(int)> on_open = {});
  ~DeviceStream();
  DeviceStream(const DeviceStream&) = delete;
  DeviceStream& operator=(const DeviceStream&) = delete;

  // Opens the path unless it is open; false (told) when it cannot be.
  bool open();
  bool is_open() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  void write(const char* bytes, std::size_t size);

 private:
  void fail(int error_number);
  void close();

  std::string device_;
  std::string path_;
  std::function<void(int)> on_open_;
  int fd_ = -1;
  // A reader of a FIFO or socket can go away, which raises SIGPIPE.
  bool may_break_ = false;
  bool failing_ = false;
};

}  // namespace korvel::platform

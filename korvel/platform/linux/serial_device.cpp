#include "korvel/platform/linux/serial_device.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace korvel::platform {

SerialDevice::~SerialDevice() {
  if (fd_ >= 0) ::close(fd_);
}

bool SerialDevice::open_device() {
  if (fd_ >= 0) return true;
  if (failed_) return false;
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd_ < 0) failed_ = true;
  return fd_ >= 0;
}

void SerialDevice::initialise() {
  if (!open_device() || !::isatty(fd_)) return;
  termios settings{};
  if (::tcgetattr(fd_, &settings) != 0) return;
  ::cfmakeraw(&settings);
  ::cfsetispeed(&settings, B9600);
  ::cfsetospeed(&settings, B9600);
  settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
  settings.c_cflag |= CS7 | CLOCAL;
  ::tcsetattr(fd_, TCSANOW, &settings);
}

void SerialDevice::send(std::uint8_t byte) {
  if (!open_device()) return;
  for (;;) {
    const ssize_t n = ::write(fd_, &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    return;  // the status of a send is not examined
  }
}

}  // namespace korvel::platform

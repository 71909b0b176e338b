#include "korvel/platform/linux/serial_device.h"

#include <termios.h>
#include <unistd.h>

namespace korvel::platform {
namespace {

void set_line(int fd) {
  termios settings{};
  if (!::isatty(fd) || ::tcgetattr(fd, &settings) != 0) return;
  ::cfmakeraw(&settings);
  ::cfsetispeed(&settings, B9600);
  ::cfsetospeed(&settings, B9600);
  settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
  settings.c_cflag |= CS7 | CLOCAL;
  ::tcsetattr(fd, TCSANOW, &settings);
}

}  // namespace

SerialDevice::SerialDevice(std::string path)
    : stream_("plotter", std::move(path), [this](int fd) {
        if (initialised_) set_line(fd);
      }) {}

void SerialDevice::initialise() {
  // Set up at every initialisation, as the old port was; a line opened now
  // or later is set up as it opens.
  const bool was_open = stream_.is_open();
  initialised_ = true;
  if (stream_.open() && was_open) set_line(stream_.fd());
}

void SerialDevice::send(std::uint8_t byte) {
  const char c = static_cast<char>(byte);
  stream_.write(&c, 1);  // the status of a send is not examined
}

}  // namespace korvel::platform

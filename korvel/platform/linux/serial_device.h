#pragma once

#include <string>

#include "korvel/platform/byte_stream.h"

namespace korvel::platform {

// The plotter line: bytes appended to a file, or, when the path names a
// terminal device (a serial port), sent to it at 9600 baud, 7 data bits, no
// parity, 1 stop bit. Opened at the first initialisation or byte.
class SerialDevice : public SerialPort {
 public:
  explicit SerialDevice(std::string path) : path_(std::move(path)) {}
  ~SerialDevice() override;
  SerialDevice(const SerialDevice&) = delete;
  SerialDevice& operator=(const SerialDevice&) = delete;

  void initialise() override;
  void send(std::uint8_t byte) override;

 private:
  bool open_device();
  std::string path_;
  int fd_ = -1;
  bool failed_ = false;
};

}  // namespace korvel::platform

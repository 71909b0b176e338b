#pragma once

#include <string>

#include "korvel/platform/byte_stream.h"
#include "korvel/platform/linux/device_stream.h"

namespace korvel::platform {

// The plotter line: bytes appended to a file, or, when the path names a
// terminal device (a serial port), sent to it at 9600 baud, 7 data bits, no
// parity, 1 stop bit. Opened at the first initialisation or byte; a plotter
// that fails is told about and skipped (DeviceStream).
class SerialDevice : public SerialPort {
 public:
  explicit SerialDevice(std::string path);

  void initialise() override;
  void send(std::uint8_t byte) override;

 private:
  // Set once initialised, so that a line opened again gets the settings too.
  bool initialised_ = false;
  DeviceStream stream_;
};

}  // namespace korvel::platform

#pragma once

#include <cstdint>
#include <string_view>

namespace korvel::platform {

// The printer: every byte reaches it unchanged.
class Printer {
 public:
  virtual ~Printer() = default;
  virtual void put(std::uint8_t byte) = 0;
  // Hands buffered bytes to the device; called before the program waits for
  // the keyboard, so nothing printed is lost if the program is then ended.
  virtual void flush() {}
  void write(std::string_view bytes) {
    for (char c : bytes) put(static_cast<std::uint8_t>(c));
  }
};

// The first serial port, where the pen plotter listens
// (9600 baud, 7 data bits, no parity, 1 stop bit once initialised).
class SerialPort {
 public:
  virtual ~SerialPort() = default;
  virtual void initialise() = 0;
  virtual void send(std::uint8_t byte) = 0;
};

}  // namespace korvel::platform

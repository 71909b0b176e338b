#pragma once

#include <string>

#include "korvel/platform/byte_stream.h"
#include "korvel/platform/linux/device_stream.h"

namespace korvel::platform {

// The printer as bytes appended to a file (or a FIFO or a device such as
// /dev/usb/lp0). The file is opened at the first line, so a session that
// prints nothing leaves no file. Bytes are written untouched, line by line
// and whenever the program waits for the keyboard. A printer that fails is
// told about and skipped (DeviceStream).
class FilePrinter : public Printer {
 public:
  explicit FilePrinter(std::string path) : stream_("printer", std::move(path)) {}
  ~FilePrinter() override { flush(); }
  FilePrinter(const FilePrinter&) = delete;
  FilePrinter& operator=(const FilePrinter&) = delete;

  void put(std::uint8_t byte) override;
  void flush() override;

 private:
  static constexpr std::size_t kLimit = 1 << 12;
  DeviceStream stream_;
  std::string line_;
};

}  // namespace korvel::platform

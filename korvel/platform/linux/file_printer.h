#pragma once

#include <cstdio>
#include <string>

#include "korvel/platform/byte_stream.h"

namespace korvel::platform {

// The printer as bytes appended to a file (or a device such as /dev/usb/lp0).
// The file is opened at the first byte, so a session that prints nothing
// leaves no file. Bytes are written untouched, line by line.
class FilePrinter : public Printer {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}
  ~FilePrinter() override;
  FilePrinter(const FilePrinter&) = delete;
  FilePrinter& operator=(const FilePrinter&) = delete;

  void put(std::uint8_t byte) override;
  void flush() override;

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

}  // namespace korvel::platform

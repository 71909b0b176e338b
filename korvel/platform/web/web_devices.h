#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "korvel/platform/byte_stream.h"
#include "korvel/platform/calendar.h"

namespace korvel::platform {

// Bytes appended to a file of the folder (the printer file, the plotter
// file): held until flushed, then appended to what the browser's storage
// holds under the name (another tab may print too). Bytes storage refused
// are tried again at the next flush; the page tells of the refusal.
class FolderFileStream {
 public:
  explicit FolderFileStream(std::string name) : name_(std::move(name)) {}
  ~FolderFileStream();
  FolderFileStream(const FolderFileStream&) = delete;
  FolderFileStream& operator=(const FolderFileStream&) = delete;

  void put(std::uint8_t byte);
  void flush();

 private:
  std::string name_;
  std::vector<std::uint8_t> unsaved_;
};

class FolderPrinter : public Printer {
 public:
  explicit FolderPrinter(std::string name) : stream_(std::move(name)) {}
  void put(std::uint8_t byte) override { stream_.put(byte); }
  void flush() override { stream_.flush(); }

 private:
  FolderFileStream stream_;
};

// The plotter's serial line ends in a file; the line's settings mean nothing there.
class FolderSerialPort : public SerialPort {
 public:
  explicit FolderSerialPort(std::string name) : stream_(std::move(name)) {}
  void initialise() override {}
  void send(std::uint8_t byte) override { stream_.put(byte); }
  void flush() { stream_.flush(); }

 private:
  FolderFileStream stream_;
};

// The browser's local date.
class LocalCalendar : public Calendar {
 public:
  Date today() override;
};

}  // namespace korvel::platform

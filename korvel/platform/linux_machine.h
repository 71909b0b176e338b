#pragma once

#include <memory>

#include "korvel/platform/directory_files.h"
#include "korvel/platform/file_printer.h"
#include "korvel/platform/machine.h"
#include "korvel/platform/options.h"
#include "korvel/platform/scripted_devices.h"
#include "korvel/platform/serial_device.h"
#include "korvel/platform/system_calendar.h"

namespace korvel::platform {

// The machine on Linux: the terminal console when standard input is a
// terminal, the piped console otherwise; printer and plotter as configured;
// the files of the current directory; the local date.
class LinuxMachine {
 public:
  explicit LinuxMachine(const Options& options);
  ~LinuxMachine();
  LinuxMachine(const LinuxMachine&) = delete;
  LinuxMachine& operator=(const LinuxMachine&) = delete;

  Machine& machine() { return machine_; }

 private:
  std::unique_ptr<Console> console_;
  FilePrinter printer_;
  SerialDevice serial_;
  // The graphics display arrives later; until then the picture is kept
  // without being shown.
  HeadlessVideo video_;
  DirectoryFileStore files_;
  SystemCalendar calendar_;
  Machine machine_;
};

}  // namespace korvel::platform

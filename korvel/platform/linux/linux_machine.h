#pragma once

#include <memory>

#include "korvel/platform/linux/directory_files.h"
#include "korvel/platform/linux/file_printer.h"
#include "korvel/platform/linux/kept_video.h"
#include "korvel/platform/linux/options.h"
#include "korvel/platform/linux/serial_device.h"
#include "korvel/platform/linux/system_calendar.h"
#include "korvel/platform/machine.h"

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
  KeptVideo video_;
  DirectoryFileStore files_;
  SystemCalendar calendar_;
  Machine machine_;
};

}  // namespace korvel::platform

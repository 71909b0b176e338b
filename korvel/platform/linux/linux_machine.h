#pragma once

#include <memory>
#include <string>

#include "korvel/platform/linux/directory_files.h"
#include "korvel/platform/linux/file_printer.h"
#include "korvel/platform/linux/linux_video.h"
#include "korvel/platform/linux/options.h"
#include "korvel/platform/linux/picture_keys.h"
#include "korvel/platform/linux/png_snapshots.h"
#include "korvel/platform/linux/presenter.h"
#include "korvel/platform/linux/serial_device.h"
#include "korvel/platform/linux/system_calendar.h"
#include "korvel/platform/machine.h"

namespace korvel::platform {

// The machine on Linux: the terminal console when standard input is a
// terminal, the piped console otherwise; the picture shown by the presenter
// the options or the surroundings choose; printer and plotter as configured;
// the files of the current directory; the local date.
class LinuxMachine {
 public:
  // Throws std::runtime_error when the display asked for is not available or
  // the snapshot folder cannot be made.
  explicit LinuxMachine(const Options& options);
  ~LinuxMachine();
  LinuxMachine(const LinuxMachine&) = delete;
  LinuxMachine& operator=(const LinuxMachine&) = delete;

  Machine& machine() { return machine_; }

 private:
  struct ConsoleParts;
  static ConsoleParts make_console(CodePage page);
  LinuxMachine(const Options& options, ConsoleParts parts);

  std::unique_ptr<Console> console_;
  ScreenSharing* sharing_;
  FilePrinter printer_;
  SerialDevice serial_;
  std::unique_ptr<PngSnapshots> snapshots_;
  // Declared after the console: it gives the screen back before the console
  // restores the terminal.
  std::unique_ptr<Presenter> presenter_;
  LinuxVideo video_;
  DirectoryFileStore files_;
  SystemCalendar calendar_;
  Machine machine_;
};

}  // namespace korvel::platform

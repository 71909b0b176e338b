#pragma once

#include <memory>
#include <string>

#include "korvel/platform/linux/buffered_output.h"
#include "korvel/platform/linux/directory_files.h"
#include "korvel/platform/linux/exit_path.h"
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
//
// It owns the exit path: whatever must be put back when the program ends
// (terminal modes, the picture's screen or window) registers with
// exit_path(). Its restorers run when the machine is destroyed, before the
// devices go, on every ending that unwinds: A, end of input, an error,
// SIGINT, SIGTERM, SIGHUP.
class LinuxMachine {
 public:
  // Throws std::runtime_error when the display asked for is not available or
  // the snapshot folder cannot be made.
  explicit LinuxMachine(const Options& options);
  ~LinuxMachine();
  LinuxMachine(const LinuxMachine&) = delete;
  LinuxMachine& operator=(const LinuxMachine&) = delete;

  Machine& machine() { return machine_; }
  ExitPath& exit_path() { return exit_path_; }

  // The program's exit code, made 1 when screen output or a snapshot was
  // lost.
  int exit_code(int program_code) const;

 private:
  // The console for standard input; sets the three members below it.
  std::unique_ptr<Console> make_console(CodePage page);

  // First in, last out: the handlers are there before the terminal is put in
  // raw mode and stay until everything else is gone.
  ExitPath exit_path_;
  ScreenSharing* sharing_ = nullptr;
  const BufferedOutput* screen_output_ = nullptr;
  // The terminal's settings at start; null with piped input.
  const termios* terminal_settings_ = nullptr;
  std::unique_ptr<Console> console_;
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

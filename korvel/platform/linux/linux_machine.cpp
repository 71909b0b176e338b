/*
 * Builds the Linux machine from its options. The console is chosen by whether standard input is a
 * terminal, and make_console records the screen sharing, screen output and terminal settings that
 * later members and the exit path use. The constructor then clears old temporaries and registers
 * the last-resort steps. The destructor runs the restorers before the members go, and exit_code
 * turns lost output into a failure.
 */
#include "korvel/platform/linux/linux_machine.h"

#include <unistd.h>

#include <ctime>
#include <stdexcept>

#include "korvel/platform/linux/piped_console.h"
#include "korvel/platform/linux/temporary_files.h"
#include "korvel/platform/linux/terminal_console.h"
#include "korvel/platform/linux/terminal_presenter.h"
#include "korvel/platform/linux/window_presenter.h"

namespace korvel::platform {

std::unique_ptr<Console> LinuxMachine::make_console(CodePage page) {
  if (::isatty(STDIN_FILENO)) {
    auto console = std::make_unique<TerminalConsole>(STDIN_FILENO, STDOUT_FILENO, page);
    sharing_ = console.get();
    screen_output_ = &console->output();
    terminal_settings_ = console->saved_settings();
    return console;
  }
  auto console = std::make_unique<PipedConsole>(STDIN_FILENO, STDOUT_FILENO, page);
  sharing_ = console.get();
  screen_output_ = &console->output();
  return console;
}

namespace {

std::unique_ptr<Presenter> make_presenter(Display display, ScreenSharing* console) {
  if (display == Display::kAutomatic || display == Display::kWindow) {
    // Automatic and window displays try a window first. Only an explicit window request fails when
    // no window opens.
    if (auto window = WindowPresenter::open()) return window;
    if (display == Display::kWindow) {
      throw std::runtime_error("no display for the picture window (is DISPLAY set?)");
    }
  }
  // The automatic display uses the terminal only when standard output is one; otherwise the
  // picture is not shown.
  if (display == Display::kTerminal ||
      (display == Display::kAutomatic && ::isatty(STDOUT_FILENO))) {
    return std::make_unique<TerminalPresenter>(STDOUT_FILENO, console, terminal_colour_depth());
  }
  return std::make_unique<NoPresenter>();
}

std::unique_ptr<PngSnapshots> make_snapshots(const std::string& folder) {
  // An empty folder means no snapshots are taken.
  if (folder.empty()) return nullptr;
  auto snapshots = std::make_unique<PngSnapshots>(folder);
  std::string error;
  if (!snapshots->prepare(error)) throw std::runtime_error(error);
  return snapshots;
}

}  // namespace

// Members are initialised in declaration order, so console_ sets sharing_ before make_presenter
// reads it.
LinuxMachine::LinuxMachine(const Options& options)
    : console_(make_console(options.code_page)),
      printer_(options.printer_path),
      serial_(options.plotter_path),
      snapshots_(make_snapshots(options.snapshot_folder)),
      presenter_(make_presenter(options.display, sharing_)),
      video_(*presenter_, snapshots_.get()),
      files_("."),
      machine_{*console_, printer_, serial_, video_, files_, calendar_, kMemorySizeKb} {
  remove_abandoned_temporaries(files_.directory(), std::time(nullptr));
  sharing_->attach_picture_keys(&video_);
  // The last resort, in this order: the normal screen back, the terminal's
  // settings, and the shell's prompt on a line of its own.
  exit_path_.add_last_resort(restore_normal_screen);
  if (terminal_settings_ != nullptr) {
    // Empty bytes: this entry only puts back the settings; the entries run in the order registered
    // here.
    exit_path_.add_last_resort(STDIN_FILENO, terminal_settings_, {});
    exit_path_.add_last_resort(STDOUT_FILENO, nullptr, "\r\n");
  }
}

LinuxMachine::~LinuxMachine() {
  exit_path_.run_restorers();
  // The picture keys are detached before the presenter goes, because the video forwards key
  // requests to the presenter.
  sharing_->attach_picture_keys(nullptr);
  presenter_.reset();
  console_->flush();
}

int LinuxMachine::exit_code(int program_code) const {
  console_->flush();
  // For example, program code 0 with a screen write error gives 1.
  return screen_output_->error() != 0 || video_.snapshot_lost() ? 1 : program_code;
}

}  // namespace korvel::platform

#include "korvel/platform/linux/linux_machine.h"

#include <unistd.h>

#include <stdexcept>

#include "korvel/platform/linux/piped_console.h"
#include "korvel/platform/linux/terminal_console.h"
#include "korvel/platform/linux/terminal_presenter.h"
#include "korvel/platform/linux/window_presenter.h"

namespace korvel::platform {

struct LinuxMachine::ConsoleParts {
  std::unique_ptr<Console> console;
  ScreenSharing* sharing;
};

LinuxMachine::ConsoleParts LinuxMachine::make_console(CodePage page) {
  if (::isatty(STDIN_FILENO)) {
    auto console = std::make_unique<TerminalConsole>(STDIN_FILENO, STDOUT_FILENO, page);
    ScreenSharing* sharing = console.get();
    return {std::move(console), sharing};
  }
  auto console = std::make_unique<PipedConsole>(STDIN_FILENO, STDOUT_FILENO);
  ScreenSharing* sharing = console.get();
  return {std::move(console), sharing};
}

namespace {

std::unique_ptr<Presenter> make_presenter(Display display, ScreenSharing* console) {
  if (display == Display::kAutomatic || display == Display::kWindow) {
    if (auto window = WindowPresenter::open()) return window;
    if (display == Display::kWindow) {
      throw std::runtime_error("no display for the picture window (is DISPLAY set?)");
    }
  }
  if (display == Display::kTerminal ||
      (display == Display::kAutomatic && ::isatty(STDOUT_FILENO))) {
    return std::make_unique<TerminalPresenter>(STDOUT_FILENO, console, terminal_colour_depth());
  }
  return std::make_unique<NoPresenter>();
}

std::unique_ptr<PngSnapshots> make_snapshots(const std::string& folder) {
  if (folder.empty()) return nullptr;
  auto snapshots = std::make_unique<PngSnapshots>(folder);
  std::string error;
  if (!snapshots->prepare(error)) throw std::runtime_error(error);
  return snapshots;
}

}  // namespace

LinuxMachine::LinuxMachine(const Options& options)
    : LinuxMachine(options, make_console(options.code_page)) {}

LinuxMachine::LinuxMachine(const Options& options, ConsoleParts parts)
    : console_(std::move(parts.console)),
      sharing_(parts.sharing),
      printer_(options.printer_path),
      serial_(options.plotter_path),
      snapshots_(make_snapshots(options.snapshot_folder)),
      presenter_(make_presenter(options.display, sharing_)),
      video_(*presenter_, snapshots_.get()),
      files_("."),
      machine_{*console_, printer_, serial_, video_, files_, calendar_, kMemorySizeKb} {
  sharing_->attach_picture_keys(&video_);
}

LinuxMachine::~LinuxMachine() {
  sharing_->attach_picture_keys(nullptr);
  presenter_.reset();
  console_->flush();
}

}  // namespace korvel::platform

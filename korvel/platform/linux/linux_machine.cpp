#include "korvel/platform/linux/linux_machine.h"

#include <unistd.h>

#include "korvel/platform/linux/piped_console.h"
#include "korvel/platform/linux/terminal_console.h"

namespace korvel::platform {
namespace {

std::unique_ptr<Console> make_console() {
  if (::isatty(STDIN_FILENO)) {
    return std::make_unique<TerminalConsole>(STDIN_FILENO, STDOUT_FILENO);
  }
  return std::make_unique<PipedConsole>(STDIN_FILENO, STDOUT_FILENO);
}

}  // namespace

LinuxMachine::LinuxMachine(const Options& options)
    : console_(make_console()),
      printer_(options.printer_path),
      serial_(options.plotter_path),
      files_("."),
      machine_{*console_, printer_, serial_, video_, files_, calendar_, kMemorySizeKb} {}

LinuxMachine::~LinuxMachine() {
  console_->flush();
}

}  // namespace korvel::platform

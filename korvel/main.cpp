#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "korvel/platform/linux/linux_machine.h"
#include "korvel/platform/linux/options.h"
#include "korvel/platform/linux/standard_streams.h"
#include "korvel/shell/command_loop.h"
#include "korvel/shell/program.h"

namespace {

namespace platform = korvel::platform;

constexpr const char* kVersion = "korvel " KORVEL_VERSION "\n";

// How the program ends: an exit code, or the signal that asked it to end.
struct Ending {
  int code = 0;
  int signal_number = 0;
};

// The whole program on the Linux machine; everything the machine restores is
// restored when this returns or throws.
Ending run(const platform::Options& options) {
  platform::LinuxMachine linux_machine(options);
  // Large: the model store and the run state live here for the program's life.
  auto program = std::make_unique<korvel::Program>(linux_machine.machine());
  try {
    return {linux_machine.exit_code(korvel::run_program(*program)), 0};
  } catch (const platform::EndOfInput&) {
    return {linux_machine.exit_code(0), 0};
  } catch (const platform::Interrupted& interrupted) {
    return {0, interrupted.signal_number};
  }
}

// Output of --help and --version that did not arrive is a failure.
int written(int code) {
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? code : 1;
}

}  // namespace

int main(int argc, char** argv) {
  platform::occupy_closed_standard_streams();
  const auto parsed = platform::parse_options(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "korvel: %s\nTry 'korvel --help'.\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(platform::usage_text().c_str(), stdout);
    return written(0);
  }
  if (parsed.options.version) {
    std::fputs(kVersion, stdout);
    return written(0);
  }
  Ending ending;
  try {
    ending = run(parsed.options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "korvel: %s\n", error.what());
    return 1;
  }
  if (ending.signal_number != 0) {
    // Ended by the signal itself, so the caller sees why (130 after Ctrl-C).
    std::signal(ending.signal_number, SIG_DFL);
    std::raise(ending.signal_number);
    return 128 + ending.signal_number;
  }
  return ending.code;
}

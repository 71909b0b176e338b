#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "korvel/platform/linux/linux_machine.h"
#include "korvel/platform/linux/options.h"
#include "korvel/shell/command_loop.h"
#include "korvel/shell/program.h"

namespace {

namespace platform = korvel::platform;

constexpr const char* kVersion = "korvel 1.0.0\n";

// The whole program on the Linux machine; the terminal is restored when this
// returns or throws.
int run(const platform::Options& options) {
  platform::LinuxMachine linux_machine(options);
  // Large: the model store and the run state live here for the program's life.
  auto program = std::make_unique<korvel::Program>(linux_machine.machine());
  try {
    return korvel::run_program(*program);
  } catch (const platform::EndOfInput&) {
    return 0;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = platform::parse_options(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "korvel: %s\nTry 'korvel --help'.\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(platform::usage_text().c_str(), stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::fputs(kVersion, stdout);
    return 0;
  }
  try {
    return run(parsed.options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "korvel: %s\n", error.what());
    return 1;
  }
}

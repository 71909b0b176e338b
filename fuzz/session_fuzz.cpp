// Types arbitrary lines into the whole program on the scripted machine (its
// files in memory): the start menu, every command with its dialogues and
// pauses, and the runs. No run goes on for more than kPollLimit steps: after that many keyboard
// polls without a line, the console answers with the blank key, as a user ending a run would. A
// line that starts with byte 01 is a key for the run instead: its next byte is the key, the one
// after it the step that sees it. After the session the store must still be walkable with nothing
// written above its top; the sanitizers catch the rest.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/program_harness.h"
#include "fuzz/store_checks.h"
#include "korvel/platform/console.h"
#include "korvel/shell/command_loop.h"

namespace {

constexpr int kPollLimit = 64;
constexpr char kKeyLine = '\x01';

void add_input(korvel::platform::ScriptedConsole& console, const std::string& line) {
  if (line.size() >= 2 && line[0] == kKeyLine) {
    const int step = line.size() > 2 ? static_cast<unsigned char>(line[2]) % kPollLimit : 1;
    console.add_key(line[1], step);
  } else {
    console.add_line(line);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto harness = korvel::fuzzing::fresh_harness();
  korvel::platform::ScriptedConsole& console = harness->console;
  console.set_poll_limit(kPollLimit);
  std::string line;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      add_input(console, line);
      line.clear();
    } else {
      line.push_back(static_cast<char>(data[i]));
    }
  }
  if (!line.empty()) add_input(console, line);

  try {
    korvel::run_program(harness->program);
  } catch (const korvel::platform::EndOfInput&) {
  }
  korvel::fuzzing::check_store(harness->program.model);
  return 0;
}

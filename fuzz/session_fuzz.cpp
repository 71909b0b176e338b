// Types arbitrary lines into the whole program on the scripted machine: the
// start menu, every command with its dialogues and pauses, and the runs. No
// run goes on for more than kPollLimit steps: after that many keyboard polls
// without a line, the console answers with the blank key, as a user ending a
// run would. A line that starts with byte 01 is a key for the run instead:
// its next byte is the key, the one after it the step that sees it.
// After the session the store must still be walkable with nothing written
// above its top; the sanitizers catch the rest.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "fuzz/store_checks.h"
#include "korvel/platform/console.h"
#include "korvel/platform/linux/directory_files.h"
#include "korvel/platform/machine.h"
#include "korvel/platform/scripted/scripted_console.h"
#include "korvel/platform/scripted/scripted_devices.h"
#include "korvel/shell/command_loop.h"
#include "korvel/shell/program.h"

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

// One folder for the whole fuzzing process, emptied after every session: a
// folder made and removed per session would cost more than most sessions.
std::filesystem::path& folder() {
  static std::filesystem::path path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvel-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return std::filesystem::path(pattern);
  }();
  return path;
}

void empty_folder() {
  for (const auto& entry : std::filesystem::directory_iterator(folder())) {
    std::error_code error;
    std::filesystem::remove_all(entry.path(), error);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static korvel::platform::DirectoryFileStore files(folder());
  korvel::platform::ScriptedConsole console;
  korvel::platform::CapturedPrinter printer;
  korvel::platform::CapturedSerialPort serial;
  korvel::platform::HeadlessVideo video;
  korvel::platform::FixedCalendar calendar{korvel::platform::Date{1984, 12, 1}};
  korvel::platform::Machine machine{
      console, printer, serial, video, files, calendar, korvel::platform::kMemorySizeKb};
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

  auto program = std::make_unique<korvel::Program>(machine);
  try {
    korvel::run_program(*program);
  } catch (const korvel::platform::EndOfInput&) {
  }
  korvel::fuzzing::check_store(program->model);
  empty_folder();
  return 0;
}

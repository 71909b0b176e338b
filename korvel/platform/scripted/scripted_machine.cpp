/*
 * Builds the headless machine over a fresh private folder in the host's temporary directory and
 * removes that folder again when the machine goes.
 */
#include "korvel/platform/scripted/scripted_machine.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace korvel::platform {
namespace {

std::filesystem::path make_temporary_folder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "korvel-XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX in place with a unique suffix and creates the folder, so
  // the returned pattern is the folder's real path.
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot create a temporary folder");
  }
  return pattern;
}

}  // namespace

ScriptedMachine::ScriptedMachine()
    : files_(make_temporary_folder()), machine_{console, printer,  serial,       video,
                                                disk_,   calendar, kMemorySizeKb} {}

ScriptedMachine::~ScriptedMachine() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code error;
  std::filesystem::remove_all(files_.directory(), error);
}

}  // namespace korvel::platform

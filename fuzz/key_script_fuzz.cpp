// Arbitrary bytes as a PELIRA key script (--keys=FILE). Either the script is
// refused with a reason free of control bytes, or every key has its codes:
// one character, or 0 and a scan code.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "pelira/headless/script_keyboard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto keys = pelira::parse_key_script(script, error);
  if (!keys) {
    if (error.empty()) std::abort();
    // A script's control bytes never reach the terminal through the message.
    for (char c : error) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
    }
    return 0;
  }
  for (const pelira::KeyCodes& codes : *keys) {
    if (codes.size() == 1 && codes[0] > 0) continue;
    if (codes.size() == 2 && codes[0] == 0 && codes[1] > 0) continue;
    std::abort();
  }
  return 0;
}

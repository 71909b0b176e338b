/*
 * Maps program file names to browser storage keys and back. Code-page letters become UTF-8, while
 * control bytes, 7Fh and '%' become %XX in uppercase hex. A parsed key is accepted only when
 * encoding the result gives the same key again.
 */
#include "korvel/platform/web/storage_names.h"

#include <array>
#include <cstdio>

namespace korvel::platform {
namespace {

constexpr char kEscape = '%';

bool needs_escape(unsigned char byte) {
  return byte < 0x20 || byte == 0x7f || byte == static_cast<unsigned char>(kEscape);
}

// Only uppercase hex digits are taken, as %02X writes them; "%2a" is not read as an escape, so
// that key yields no name.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string storage_name(CodePage page, std::string_view name) {
  std::string stored;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (needs_escape(byte)) {
      std::array<char, 4> escaped{};
      // Four bytes fit '%', two hex digits and the NUL: byte 07h becomes "%07" and '%' becomes
      // "%25".
      std::snprintf(escaped.data(), escaped.size(), "%%%02X", byte);
      stored += escaped.data();
    } else if (byte < 0x80) {
      stored += c;
    } else {
      stored += utf8_of(page, byte);
    }
  }
  return stored;
}

// Example: "%41" decodes to 'A', but storage_name writes a plain "A" for it, so the final
// comparison rejects that key.
std::optional<std::string> program_name(CodePage page, std::string_view stored) {
  std::string name;
  Utf8Decoder decoder;
  for (std::size_t at = 0; at < stored.size(); ++at) {
    const auto byte = static_cast<unsigned char>(stored[at]);
    // The at + 2 check makes sure both digits exist; a '%' without two hex digits after it goes to
    // the decoder as an ordinary byte.
    if (stored[at] == kEscape && at + 2 < stored.size() && hex_digit(stored[at + 1]) >= 0 &&
        hex_digit(stored[at + 2]) >= 0) {
      name += static_cast<char>(hex_digit(stored[at + 1]) * 16 + hex_digit(stored[at + 2]));
      at += 2;
      continue;
    }
    switch (decoder.feed(byte)) {
      case Utf8Decoder::State::kMore:
        continue;
      case Utf8Decoder::State::kInvalid:
        return std::nullopt;
      case Utf8Decoder::State::kDone:
        break;
    }
    const std::optional<unsigned char> in_page = byte_for(page, decoder.character());
    if (!in_page) return std::nullopt;
    name += static_cast<char>(*in_page);
  }
  // Only a name this page writes so reads back, which keeps the mapping one to one.
  if (storage_name(page, name) != stored) return std::nullopt;
  return name;
}

}  // namespace korvel::platform

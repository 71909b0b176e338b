/*
 * Turns a key script into lists of key codes and replays them as a Keyboard. parse_key_script
 * numbers every line, empty ones too, and maps each one through parse_key_line. ScriptKeyboard
 * then hands out the codes one call at a time and ends the program once every key has been read.
 */
#include "pelira/headless/script_keyboard.h"

#include <string>

#include "pelira/core/key_map.h"
#include "pelira/core/mik_text.h"

namespace pelira {

namespace {

// A Cyrillic letter А..я in UTF-8 becomes its MIK byte.
std::optional<int> cyrillic_letter(std::string_view line) {
  if (line.size() != 2) return std::nullopt;
  const auto byte =
      cyrillic_mik_byte(static_cast<unsigned char>(line[0]), static_cast<unsigned char>(line[1]));
  if (!byte) return std::nullopt;
  return *byte;
}

// Named keys are tried first. An extended one yields kExtendedKey followed by its scan code, and
// read_key returns these on two successive calls.
std::optional<KeyCodes> parse_key_line(std::string_view line) {
  for (const NamedKey& named : named_keys()) {
    if (line == named.name) {
      return named.extended ? KeyCodes{kExtendedKey, named.code} : KeyCodes{named.code};
    }
  }
  if (line.size() == 1 && static_cast<unsigned char>(line[0]) >= kFirstTypedAscii &&
      static_cast<unsigned char>(line[0]) <= kLastTypedAscii) {
    return KeyCodes{static_cast<unsigned char>(line[0])};
  }
  if (const auto letter = cyrillic_letter(line)) return KeyCodes{*letter};
  return std::nullopt;
}

// The line as a message shows it: control bytes as \xNN, so that none of a
// script's bytes acts on the terminal the message reaches.
std::string shown(std::string_view line) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass through unchanged, so UTF-8 letters stay readable; a tab, for
    // example, is shown as \x09.
    if (byte >= 0x20 && byte != 0x7F) {
      out += c;
      continue;
    }
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
  }
  return out;
}

}  // namespace

std::optional<std::vector<KeyCodes>> parse_key_script(std::string_view script, std::string& error) {
  std::vector<KeyCodes> keys;
  size_t line_number = 0;
  while (!script.empty()) {
    const size_t end = script.find('\n');
    std::string_view line = script.substr(0, end);
    script = end == std::string_view::npos ? std::string_view{} : script.substr(end + 1);
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const auto key = parse_key_line(line);
    if (!key) {
      error = "line " + std::to_string(line_number) + ": unknown key \"" + shown(line) + "\"";
      return std::nullopt;
    }
    keys.push_back(*key);
  }
  return keys;
}

int ScriptKeyboard::read_key() {
  // Running out ends the program only at a key boundary, never between the two codes of an
  // extended key.
  if (code_ == 0 && key_ >= keys_.size()) throw ProgramEnd{0};
  const int code = keys_[key_][code_];
  if (++code_ == keys_[key_].size()) {
    code_ = 0;
    ++key_;
  }
  return code;
}

bool ScriptKeyboard::key_pressed() {
  return code_ != 0;
}

}  // namespace pelira

#include "pelira/headless/script_keyboard.h"

#include <array>

namespace pelira {

namespace {

struct NamedKey {
  std::string_view name;
  KeyCodes codes;
};

const std::array<NamedKey, 6>& namedKeys() {
  static const std::array<NamedKey, 6> kNamed{{
      {"Enter", {kKeyEnter}},
      {"Esc", {kKeyEsc}},
      {"Tab", {kKeyTab}},
      {"Backspace", {kKeyBackspace}},
      {"Up", {kExtendedKey, kScanUp}},
      {"Down", {kExtendedKey, kScanDown}},
  }};
  return kNamed;
}

// A Cyrillic letter А..я in UTF-8 becomes its MIK byte.
std::optional<int> cyrillicLetter(std::string_view line) {
  if (line.size() != 2) return std::nullopt;
  const auto lead = static_cast<unsigned char>(line[0]);
  const auto trail = static_cast<unsigned char>(line[1]);
  if ((lead & 0xE0u) != 0xC0u || (trail & 0xC0u) != 0x80u) return std::nullopt;
  const unsigned code = ((lead & 0x1Fu) << 6) | (trail & 0x3Fu);
  if (code < 0x410 || code > 0x44F) return std::nullopt;
  return static_cast<int>(0x80 + (code - 0x410));
}

std::optional<KeyCodes> parseKeyLine(std::string_view line) {
  for (const NamedKey& named : namedKeys()) {
    if (line == named.name) return named.codes;
  }
  if (line.size() == 1 && static_cast<unsigned char>(line[0]) >= 0x20 &&
      static_cast<unsigned char>(line[0]) < 0x7F) {
    return KeyCodes{static_cast<unsigned char>(line[0])};
  }
  if (const auto letter = cyrillicLetter(line)) return KeyCodes{*letter};
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<KeyCodes>> parseKeyScript(std::string_view script, std::string& error) {
  std::vector<KeyCodes> keys;
  size_t lineNumber = 0;
  while (!script.empty()) {
    const size_t end = script.find('\n');
    std::string_view line = script.substr(0, end);
    script = end == std::string_view::npos ? std::string_view{} : script.substr(end + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const auto key = parseKeyLine(line);
    if (!key) {
      error = "line " + std::to_string(lineNumber) + ": unknown key \"" + std::string(line) + "\"";
      return std::nullopt;
    }
    keys.push_back(*key);
  }
  return keys;
}

int ScriptKeyboard::readKey() {
  if (code_ == 0 && key_ >= keys_.size()) throw ProgramEnd{0};
  const int code = keys_[key_][code_];
  if (++code_ == keys_[key_].size()) {
    code_ = 0;
    ++key_;
  }
  return code;
}

bool ScriptKeyboard::keyPressed() {
  return code_ != 0;
}

}  // namespace pelira

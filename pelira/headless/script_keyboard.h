#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pelira/core/keyboard.h"

namespace pelira {

// One key of a script: its codes (one character, or 0 and a scan code).
using KeyCodes = std::vector<int>;

// Parses a key script: one key a line, either a single character (ASCII or a Cyrillic
// letter, given as UTF-8) or the name of a key the program acts on (key_map.h: Enter, Esc,
// Tab, Backspace, Up, Down). Empty lines are skipped. On a bad line returns nothing and
// describes it in `error`.
std::optional<std::vector<KeyCodes>> parse_key_script(std::string_view script, std::string& error);

// Keys from a script, typed one at a time whenever the program waits: a key counts as
// pending only between the two codes of an arrow key. When the keys run out the program ends
// (exit 0).
class ScriptKeyboard : public Keyboard {
 public:
  explicit ScriptKeyboard(std::vector<KeyCodes> keys) : keys_(std::move(keys)) {}

  int read_key() override;
  bool key_pressed() override;

 private:
  std::vector<KeyCodes> keys_;
  size_t key_ = 0;
  size_t code_ = 0;
};

}  // namespace pelira

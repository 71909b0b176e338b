#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace font_table {

// A glyph drawn here, for a character the font lacks or draws wrongly.
struct HandDrawn {
  char16_t code;
  std::array<std::uint8_t, 8> rows;
};

// A program's character set: the Unicode character of each byte (0 for a
// byte left blank) and the glyphs drawn by hand, which win over the font's.
struct CharacterSet {
  std::string_view name;
  std::array<char16_t, 256> characters;
  std::span<const HandDrawn> hand_drawn;
};

// The set named `name`, or nullptr.
const CharacterSet* find_character_set(std::string_view name);

// The names of all sets, for the usage line: "437|mik".
std::string character_set_names();

}  // namespace font_table

#include "tools/font_table/character_sets.h"

#include <string>

#include "korvel/platform/code_page_437.h"

namespace font_table {

namespace {

// Symbols of code page 437 that the console font has no glyph for.
constexpr std::array<HandDrawn, 7> kDrawnFor437{{
    {0x25BA, {0x80, 0xE0, 0xF8, 0xFE, 0xF8, 0xE0, 0x80, 0x00}},  // pointer right
    {0x25C4, {0x02, 0x0E, 0x3E, 0xFE, 0x3E, 0x0E, 0x02, 0x00}},  // pointer left
    {0x20A7, {0xF8, 0xCC, 0xCC, 0xFA, 0xC6, 0xCF, 0xC6, 0xC7}},  // peseta
    {0x2310, {0x00, 0x00, 0x00, 0xFC, 0xC0, 0xC0, 0x00, 0x00}},  // reversed not
    {0x221E, {0x00, 0x00, 0x7E, 0xDB, 0xDB, 0x7E, 0x00, 0x00}},  // infinity
    {0x2229, {0x00, 0x7C, 0xC6, 0xC6, 0xC6, 0xC6, 0x00, 0x00}},  // intersection
    {0x2261, {0x00, 0xFE, 0x00, 0xFE, 0x00, 0xFE, 0x00, 0x00}},  // identical to
}};

// The Cyrillic console font maps the capitals Г, П and Ф to slots holding
// box-drawing shapes; these are redrawn in the font's style.
constexpr std::array<HandDrawn, 3> kDrawnForMik{{
    {0x413, {0xFE, 0x62, 0x60, 0x60, 0x60, 0x60, 0xF0, 0x00}},  // Г
    {0x41F, {0xFE, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0x00}},  // П
    {0x424, {0x38, 0x7C, 0xD6, 0xD6, 0xD6, 0x7C, 0x38, 0x00}},  // Ф
}};

// MIK: printable ASCII as is, then А..я (U+0410..U+044F) at 80h..BFh. The
// control bytes and C0h..FFh stay blank.
constexpr std::array<char16_t, 256> mik_characters() {
  std::array<char16_t, 256> characters{};
  for (unsigned byte = 0x20; byte < 0x7F; ++byte) characters[byte] = static_cast<char16_t>(byte);
  for (unsigned byte = 0x80; byte < 0xC0; ++byte) {
    characters[byte] = static_cast<char16_t>(0x410 + (byte - 0x80));
  }
  return characters;
}

constexpr std::array<CharacterSet, 2> kCharacterSets{{
    {"437", korvel::platform::kCodePage437, kDrawnFor437},
    {"mik", mik_characters(), kDrawnForMik},
}};

}  // namespace

const CharacterSet* find_character_set(std::string_view name) {
  for (const CharacterSet& set : kCharacterSets) {
    if (set.name == name) return &set;
  }
  return nullptr;
}

std::string character_set_names() {
  std::string names;
  for (const CharacterSet& set : kCharacterSets) {
    if (!names.empty()) names += '|';
    names += set.name;
  }
  return names;
}

}  // namespace font_table

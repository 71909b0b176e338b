#include "korvel/model/catalogue.h"

namespace korvel::catalogue {

const BlockType kBlockTypes[kTypeCount + 1] = {
    {{' ', ' ', ' '}, 0x00, 0x00},  // no type 0
    {{'A', 'B', 'S'}, 0x05, 0x08}, {{'A', 'N', 'D'}, 0x05, 0x10}, {{'A', 'T', 'T'}, 0x05, 0x09},
    {{'C', 'O', 'N'}, 0x05, 0x01}, {{'C', 'O', 'S'}, 0x05, 0x08}, {{'D', 'E', 'L'}, 0x94, 0x0B},
    {{'D', 'I', 'V'}, 0x05, 0x10}, {{'F', 'I', 'O'}, 0x89, 0x0B}, {{'F', 'N', 'C'}, 0x05, 0x0F},
    {{'G', 'A', 'I'}, 0x05, 0x09}, {{'I', 'N', 'T'}, 0x89, 0x09}, {{'L', 'I', 'M'}, 0x05, 0x0A},
    {{'L', 'M', 'I'}, 0x89, 0x0B}, {{'M', 'A', 'X'}, 0x05, 0x10}, {{'M', 'I', 'N'}, 0x05, 0x10},
    {{'M', 'U', 'L'}, 0x05, 0x10}, {{'O', 'R', ' '}, 0x05, 0x10}, {{'A', 'D', 'L'}, 0x87, 0x09},
    {{'N', 'O', 'I'}, 0x07, 0x00}, {{'P', 'I', 'D'}, 0x11, 0x0E}, {{'P', 'L', 'S'}, 0x05, 0x03},
    {{'R', 'E', 'L'}, 0x05, 0x21}, {{'S', 'I', 'N'}, 0x05, 0x08}, {{'S', 'P', 'L'}, 0x07, 0x09},
    {{'S', 'Q', 'T'}, 0x05, 0x08}, {{'S', 'U', 'M'}, 0x05, 0x10}, {{'T', 'I', 'M'}, 0x05, 0x00},
    {{'E', 'X', 'P'}, 0x05, 0x08}, {{'L', 'O', 'G'}, 0x05, 0x08}, {{'E', 'U', 'L'}, 0x89, 0x09},
    {{'A', 'I', 'N'}, 0x05, 0x01}, {{'A', 'O', 'T'}, 0x05, 0x09}, {{'R', ' ', ' '}, 0x05, 0x09},
    {{'G', ' ', ' '}, 0x05, 0x09}, {{'T', 'F', ' '}, 0x05, 0x09}, {{'G', 'Y', ' '}, 0x05, 0x09},
    {{'0', ' ', ' '}, 0x05, 0x08}, {{'1', ' ', ' '}, 0x05, 0x08}, {{'M', 'T', 'F'}, 0x05, 0x08},
    {{'M', 'G', 'Y'}, 0x05, 0x08}, {{'C', ' ', ' '}, 0x89, 0x0A}, {{'M', ' ', ' '}, 0x89, 0x0A},
    {{'J', ' ', ' '}, 0x89, 0x0A}, {{'I', ' ', ' '}, 0x89, 0x0A}, {{'L', ' ', ' '}, 0x89, 0x0A},
    {{'K', ' ', ' '}, 0x89, 0x0A}, {{'D', 'C', ' '}, 0x89, 0x0B}, {{'D', 'M', ' '}, 0x89, 0x0B},
    {{'D', 'J', ' '}, 0x89, 0x0B}, {{'D', 'I', ' '}, 0x89, 0x0B}, {{'D', 'L', ' '}, 0x89, 0x0B},
    {{'D', 'K', ' '}, 0x89, 0x0B}, {{'B', 'I', 'N'}, 0x05, 0x01}, {{'B', 'O', 'T'}, 0x05, 0x09},
    {{'F', 'I', 'X'}, 0x05, 0x08}, {{'R', 'S', 'Q'}, 0x05, 0x09}, {{'G', 'S', 'Q'}, 0x05, 0x09},
    {{'P', 'W', 'R'}, 0x05, 0x09}, {{'S', 'F', ' '}, 0x05, 0x09}, {{'S', 'V', ' '}, 0x05, 0x09},
    {{'F', 'N', 'D'}, 0x05, 0x09}, {{'S', 'E', ' '}, 0x05, 0x09}, {{'D', 'A', 'T'}, 0x10, 0x01},
    {{'H', 'L', 'T'}, 0x05, 0x08}, {{'D', 'F', 'F'}, 0x89, 0x11}, {{'L', 'M', 'E'}, 0x89, 0x0B},
    {{'C', 'L', 'K'}, 0x07, 0x01}, {{'N', 'A', 'N'}, 0x05, 0x10}, {{'N', 'O', 'R'}, 0x05, 0x10},
    {{'X', 'O', 'R'}, 0x05, 0x10}, {{'I', 'N', 'V'}, 0x05, 0x08}, {{'D', 'I', 'F'}, 0x89, 0x0A},
    {{'J', 'K', ' '}, 0x89, 0x19},
};

namespace {

char fold(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Length of a stored name without its padding blanks.
std::size_t name_length(const BlockType& type) {
  std::size_t n = 3;
  while (n > 1 && type.name[n - 1] == ' ') --n;
  return n;
}

bool matches(const BlockType& type, std::string_view typed) {
  std::size_t n = name_length(type);
  if (typed.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (fold(typed[i]) != type.name[i]) return false;
  }
  // A short name must be followed directly by the comma.
  return n == 3 || (typed.size() > n && typed[n] == ',');
}

}  // namespace

std::optional<NameMatch> match_name(std::string_view typed) {
  for (std::uint8_t code = 1; code <= kTypeCount; ++code) {
    if (matches(kBlockTypes[code], typed)) return NameMatch{code, name_length(kBlockTypes[code])};
  }
  return std::nullopt;
}

}  // namespace korvel::catalogue

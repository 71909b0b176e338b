/*
 * Finds which catalogue type a typed name starts with. match_name tries type codes from 1 upward
 * and returns the first row that matches, so where names overlap the lower code wins. Only the
 * typed letters are folded to upper case; the catalogue names are compared as stored.
 */
#include "korvel/model/catalogue.h"

namespace korvel::catalogue {

namespace {

char fold(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool matches(const BlockType& type, std::string_view typed) {
  const std::size_t n = type.typed_name().size();
  if (typed.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (fold(typed[i]) != type.name[i]) return false;
  }
  // A short name must be followed directly by the comma.
  return n == 3 || (typed.size() > n && typed[n] == ',');
}

}  // namespace

std::optional<NameMatch> match_name(std::string_view typed) {
  // Code 0 is not a type, so the search starts at 1.
  for (std::uint8_t code = 1; code <= kTypeCount; ++code) {
    if (matches(kBlockTypes[code], typed))
      return NameMatch{code, kBlockTypes[code].typed_name().size()};
  }
  return std::nullopt;
}

}  // namespace korvel::catalogue

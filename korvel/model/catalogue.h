#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "korvel/model/block_types.h"

namespace korvel::catalogue {

// What the rest of the program asks of a type code, read from its row.
inline bool is_type(std::uint8_t code) {
  return code >= 1 && code <= kTypeCount;
}

// The accessors expect a valid type code.
inline const BlockType& type_of(std::uint8_t code) {
  return kBlockTypes[code];
}
inline std::string_view name_of(std::uint8_t code) {
  return kBlockTypes[code].name;
}
inline int header_size(std::uint8_t code) {
  return kBlockTypes[code].header_words();
}
inline bool is_history(std::uint8_t code) {
  return kBlockTypes[code].history();
}
inline int min_inputs(std::uint8_t code) {
  return kBlockTypes[code].min_inputs();
}
// For FNC the count is not used: its table has 2 x NPAR parameters.
inline int parameter_count(std::uint8_t code) {
  return kBlockTypes[code].parameter_count();
}

// The editor's name match at the start of `typed`: names tried in type-code
// order, letters without regard to case; a one- or two-character name only
// when the typed name is followed directly by ','. Returns the code and the
// number of characters the name took.
struct NameMatch {
  std::uint8_t code;
  std::size_t length;
};
std::optional<NameMatch> match_name(std::string_view typed);

}  // namespace korvel::catalogue

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace korvel::catalogue {

// The block types: code 1 to 73, a three-character name (shorter names padded
// with blanks) and two attribute bytes that fix the record layout.
//   first byte:  bits 0-5 header size H in words, bit 7 history block
//   second byte: bits 0-2 parameter count, bits 3-5 minimum input count
//                (0: the type takes no inputs at all)
struct BlockType {
  char name[3];
  std::uint8_t first_attribute;
  std::uint8_t second_attribute;
};

inline constexpr int kTypeCount = 73;
inline constexpr std::uint8_t kFnc = 9;
inline constexpr std::uint8_t kDat = 63;

// Index 0 is an unused placeholder so the table is indexed by type code.
extern const BlockType kBlockTypes[kTypeCount + 1];

inline bool is_type(std::uint8_t code) {
  return code >= 1 && code <= kTypeCount;
}

// The accessors expect a valid type code.
inline std::string_view name_of(std::uint8_t code) {
  return {kBlockTypes[code].name, 3};
}
inline int header_size(std::uint8_t code) {
  return kBlockTypes[code].first_attribute & 0x3F;
}
inline bool is_history(std::uint8_t code) {
  return (kBlockTypes[code].first_attribute & 0x80) != 0;
}
inline int min_inputs(std::uint8_t code) {
  return (kBlockTypes[code].second_attribute >> 3) & 0x07;
}
// For FNC the count is not used: its table has 2 x NPAR parameters.
inline int parameter_count(std::uint8_t code) {
  return kBlockTypes[code].second_attribute & 0x07;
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

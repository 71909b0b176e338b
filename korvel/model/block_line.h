#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "korvel/model/model_store.h"

namespace korvel {

inline constexpr std::size_t kCommentMax = 32;  // the ';' included

// A structure line after its block number: type, inputs, FNC points, comment.
struct BlockLine {
  std::int16_t number = 0;
  std::uint8_t type = 0;
  int input_count = 0;
  std::array<std::int16_t, 80> inputs{};  // a 79-character line holds fewer
  int parameter_count = 0;                // 2 x NPAR for FNC
  std::string_view comment;               // from the ';', at most 32 characters
};

// Parses the part of a structure line that follows the block number's comma:
// `line` ends with its carriage return and `pos` is the first character of
// the type name. Nothing on any fault of name, inputs, NPAR or input count.
std::optional<BlockLine> parse_block_line(std::int16_t number, std::string_view line,
                                          std::size_t pos);

// Size of the record the line makes, always even.
std::uint32_t record_length(const BlockLine& line);

// Writes the record at `dest` (record_length bytes): output and work area
// zero, parameters 0.0, the comment with its '$' and a zero filler byte.
void build_record(const BlockLine& line, std::uint8_t* dest);

}  // namespace korvel

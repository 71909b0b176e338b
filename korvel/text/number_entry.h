#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "korvel/real/real.h"

namespace korvel {

// Readers of one typed field. `line` holds the typed characters ended by a
// carriage return (the end of the view counts as one too); `pos` is the
// current position. On success they return the value and the position after
// the field's terminator (one past the end of the view when the view's end
// ended the field); on failure nothing.
struct IntegerField {
  std::int16_t value = 0;
  std::size_t next = 0;
};
struct RealField {
  Real value;
  std::size_t next = 0;
};

std::optional<IntegerField> read_integer(std::string_view line, std::size_t pos);
std::optional<RealField> read_real(std::string_view line, std::size_t pos);

}  // namespace korvel

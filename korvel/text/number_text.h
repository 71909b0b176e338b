#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "korvel/real/real.h"

namespace korvel {

class TextIo;

// The fixed display forms of numbers: 7 characters for an integer,
// 14 characters for a real.
using IntegerText = std::array<char, 7>;
using RealText = std::array<char, 14>;

IntegerText integer_text(std::int16_t value);
RealText real_text(Real value);

inline std::string_view view(const IntegerText& t) {
  return {t.data(), t.size()};
}
inline std::string_view view(const RealText& t) {
  return {t.data(), t.size()};
}

// Through the string output, so they follow the printer switch.
void print_integer(TextIo& io, std::int16_t value);
void print_real(TextIo& io, Real value);

}  // namespace korvel

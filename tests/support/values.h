#pragma once

// Reals written in decimal, and the texts the program shows for numbers.

#include <cstdint>
#include <cstring>
#include <string>

#include "korvel/real/real.h"
#include "korvel/text/number_text.h"

namespace korvel::testing {

// std::bit_cast for four bytes; the WebAssembly build's library lacks it.
template <typename To, typename From>
To same_bits(From from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

// A value the format holds exactly (or the nearest float pattern), written in
// decimal: the bits are the IEEE single bits of twice the value.
inline Real r(double value) {
  return value == 0.0 ? Real()
                      : Real::from_bits(same_bits<std::uint32_t>(static_cast<float>(2.0 * value)));
}

// The value of a pattern with an exponent field from 1 to 254.
inline double d(Real value) {
  if (value.is_zero()) return 0.0;
  return static_cast<double>(same_bits<float>(value.bits())) / 2.0;
}

// The screen text of a real and of an integer.
inline std::string rt(Real value) {
  return std::string(view(real_text(value)));
}
inline std::string it(std::int16_t value) {
  return std::string(view(integer_text(value)));
}

}  // namespace korvel::testing

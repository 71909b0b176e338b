#pragma once

#include <cstdint>

#include "korvel/real/real.h"

namespace korvel {

// Field access in the byte image of the model store and model files:
// 16-bit integers low byte first; reals as load_real and store_real lay
// them out.
inline std::uint16_t load_u16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::int16_t load_i16(const std::uint8_t* p) {
  return static_cast<std::int16_t>(load_u16(p));
}
inline void store_u16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void store_i16(std::uint8_t* p, std::int16_t v) {
  store_u16(p, static_cast<std::uint16_t>(v));
}

}  // namespace korvel

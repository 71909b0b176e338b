#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "korvel/real/real.h"

namespace korvel {

static_assert(std::endian::native == std::endian::little,
              "stored fields are read as little-endian words");

// Field access in the byte image of the model store and model files:
// 16-bit integers low byte first; a real as two 16-bit words, high word first.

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

// The four stored bytes read as a little-endian word are the value's bits
// rotated by 16.
inline Real load_real(const std::uint8_t* p) {
  std::uint32_t raw;
  std::memcpy(&raw, p, 4);
  return Real::from_bits(std::rotl(raw, 16));
}
inline void store_real(std::uint8_t* p, Real r) {
  std::uint32_t raw = std::rotl(r.bits(), 16);
  std::memcpy(p, &raw, 4);
}

}  // namespace korvel

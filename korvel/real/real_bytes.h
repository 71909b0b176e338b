#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "korvel/real/real.h"

namespace korvel {

static_assert(std::endian::native == std::endian::little,
              "stored reals are read as little-endian words");

// Stored layout of a real in the model store and model files: high word
// first, each word low byte first. The four bytes read as a little-endian
// word are the value's bits rotated by 16.
inline Real load_real(const std::uint8_t* p) {
  std::uint32_t raw;
  std::memcpy(&raw, p, 4);
  return Real::from_bits(std::rotl(raw, 16));
}

inline void store_real(std::uint8_t* p, Real r) {
  const std::uint32_t raw = std::rotl(r.bits(), 16);
  std::memcpy(p, &raw, 4);
}

}  // namespace korvel

#pragma once

#include "korvel/real/real.h"

namespace korvel {

// Stored layout: high word first, each word low byte first.
inline std::array<std::uint8_t, 4> to_bytes(Real r) {
  const std::uint32_t b = r.bits();
  return {static_cast<std::uint8_t>(b >> 16), static_cast<std::uint8_t>(b >> 24),
          static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(b >> 8)};
}

inline Real from_bytes(const std::uint8_t* bytes) {
  return Real::from_bits(std::uint32_t{bytes[0]} << 16 | std::uint32_t{bytes[1]} << 24 |
                         std::uint32_t{bytes[2]} | std::uint32_t{bytes[3]} << 8);
}

}  // namespace korvel

#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "korvel/real/real.h"
#include "korvel/real/working_form.h"

namespace korvel::testing {

inline Real bits(std::uint32_t b) {
  return Real::from_bits(b);
}

// Pattern of a value the format holds exactly, written in decimal: the same
// bits mean twice the value in the IEEE single format.
inline std::uint32_t pattern(double value) {
  return value == 0.0 ? 0u : std::bit_cast<std::uint32_t>(static_cast<float>(2.0 * value));
}

// Exact value of a real as a double (the format holds every one of them).
inline double value_of(Real r) {
  if (r.is_zero()) return 0.0;
  const real_detail::Parts p = real_detail::unpack(r);
  const double magnitude = std::ldexp(static_cast<double>(p.significand), p.exponent - 24);
  return p.negative ? -magnitude : magnitude;
}

inline std::string hex(Real r) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(r.bits()));
  return text;
}

// Patterns at the edges of the format: zero, the tiny negative 0x80000000,
// exponent fields 0 and 255, the largest magnitudes, and a few ordinary ones.
inline std::vector<Real> special_patterns() {
  std::vector<Real> out;
  for (std::uint32_t b :
       {0x00000000u, 0x80000000u, 0x00000001u, 0x007FFFFFu, 0x807FFFFFu, 0x7F800000u, 0xFF800000u,
        0x7FFFFFFFu, 0xFFFFFFFFu, 0x7F7FFFFFu, 0xFF7FFFFFu, 0x7F000000u, 0x40000000u, 0xC0000000u,
        0x3E4CCCCDu, 0x41A00000u, 0x00800000u, 0x7E800000u}) {
    out.push_back(bits(b));
  }
  return out;
}

// Seeded random patterns, the specials first.
inline std::vector<Real> operand_sample(std::size_t count, std::uint32_t seed = 12345) {
  std::vector<Real> out = special_patterns();
  std::mt19937 gen(seed);
  while (out.size() < count) out.push_back(bits(static_cast<std::uint32_t>(gen())));
  return out;
}

}  // namespace korvel::testing

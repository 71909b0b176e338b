/*
 * Converts between reals in the working form and 16-bit integers: to_integer truncates toward zero
 * and fails outside the int16 range, and from_integer is exact.
 */
#pragma once

#include "korvel/real/real.h"
#include "korvel/real/working_form.h"

namespace korvel {

// Truncates toward zero; fails when the integer part leaves -32768..32767.
inline IntResult to_integer(Real a) {
  using namespace real_detail;
  if (a.is_zero()) return {};
  const Parts p = unpack(a);
  if (p.exponent > 16) return {0, false};
  if (p.exponent <= 0) return {};
  // The integer part is the significand's top e bits: 5.5 has m = 0xB00000 and e = 3, so n =
  // 0xB00000 >> 21 = 5.
  const std::uint32_t n = p.significand >> (24 - p.exponent);
  // A negative value may reach 32768, since -32768 still fits.
  if (n > (p.negative ? 32768u : 32767u)) return {0, false};
  const auto magnitude = static_cast<std::int32_t>(n);
  return {static_cast<std::int16_t>(p.negative ? -magnitude : magnitude)};
}

namespace real_detail {

// Exact real of a nonzero magnitude below 2^24.
constexpr Real from_magnitude(bool negative, std::uint32_t magnitude) {
  const int shift = normalising_shift(magnitude);
  return pack(negative, 24 - shift, magnitude << shift);
}

}  // namespace real_detail

inline Real from_integer(std::int16_t n) {
  if (n == 0) return Real{};
  const std::int32_t wide = n;
  return real_detail::from_magnitude(wide < 0, static_cast<std::uint32_t>(wide < 0 ? -wide : wide));
}

}  // namespace korvel

#pragma once

#include "korvel/real/real.h"
#include "korvel/real/working_form.h"

namespace korvel {
namespace real_detail {

// Product of two nonzero operands. Overflow is decided on the sum of the
// exponents before normalising; the product is rounded on its first
// dropped bit only.
constexpr RealResult multiply_parts(const Parts& a, const Parts& b) {
  int exponent = a.exponent + b.exponent;
  if (exponent < kMinExponent) return {Real{}};
  if (exponent > kMaxExponent) return kFailure;

  const std::uint64_t product = std::uint64_t{a.significand} * b.significand;
  auto upper = static_cast<std::uint32_t>((product + 0x8000u) >> 16);
  // Normalise by one place when bit 31 is clear (about half of all
  // products, so without a branch).
  const std::uint32_t low = (upper >> 31) ^ 1u;
  upper <<= low;
  exponent -= static_cast<int>(low);
  if (exponent < kMinExponent) return {Real{}};
  // Rounding up 0xFFFFFF gives 2^24: fraction 0 and the next exponent.
  const std::uint32_t m = (upper >> 8) + ((upper >> 7) & 1u);
  exponent += static_cast<int>(m >> 24);
  if (exponent > kMaxExponent) return kFailure;
  return {pack(a.negative != b.negative, exponent, m)};
}

}  // namespace real_detail

inline RealResult multiply(Real a, Real b) {
  if (a.is_zero() || b.is_zero()) return {Real{}};
  return real_detail::multiply_parts(real_detail::unpack(a), real_detail::unpack(b));
}

}  // namespace korvel

#pragma once

#include "korvel/real/real.h"
#include "korvel/real/working_form.h"

namespace korvel {
namespace real_detail {

// The rounded product of two nonzero significands: the exponent sum before
// and after normalising, and the significand rounded on its first dropped
// bit only (2^24 when 0xFFFFFF rounds up, which packs as the next
// exponent). Normalising by one place happens for about half of all
// products, so it is a selection rather than a branch.
struct Product {
  int exponent_sum;
  int exponent;
  std::uint32_t significand;
};

constexpr Product rounded_product(std::uint32_t a, std::uint32_t b) {
  const int sum = (static_cast<int>(magnitude_key(a) >> 23) - 128) +
                  (static_cast<int>(magnitude_key(b) >> 23) - 128);
  const std::uint64_t product =
      std::uint64_t{(a & kFractionMask) | kHiddenBit} * ((b & kFractionMask) | kHiddenBit);
  auto upper = static_cast<std::uint32_t>((product + 0x8000u) >> 16);
  const std::uint32_t low = (upper >> 31) ^ 1u;
  upper <<= low;
  return {sum, sum - static_cast<int>(low), (upper >> 8) + ((upper >> 7) & 1u)};
}

// Overflow is decided on the sum of the exponents before normalising,
// then once more after rounding.
constexpr RealResult multiply_nonzero(std::uint32_t a, std::uint32_t b) {
  const Product p = rounded_product(a, b);
  const bool overflow = p.exponent_sum > kMaxExponent ||
                        p.exponent + static_cast<int>(p.significand >> 24) > kMaxExponent;
  const bool vanishes = p.exponent < kMinExponent;
  const std::uint32_t packed = ((a ^ b) & kSignBit) | packed_magnitude(p.exponent, p.significand);
  return {Real::from_bits(overflow || vanishes ? 0u : packed), !overflow};
}

constexpr RealResult multiply_parts(const Parts& a, const Parts& b) {
  return multiply_nonzero(pack(a).bits(), pack(b).bits());
}

}  // namespace real_detail

inline RealResult multiply(Real a, Real b) {
  if (a.is_zero() || b.is_zero()) return {Real{}};
  return real_detail::multiply_nonzero(a.bits(), b.bits());
}

}  // namespace korvel

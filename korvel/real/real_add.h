#pragma once

#include "korvel/real/real.h"
#include "korvel/real/working_form.h"

namespace korvel {
namespace real_detail {

// Sum of two nonzero operands in working form.
constexpr RealResult add_parts(const Parts& a, const Parts& b) {
  std::uint32_t ma = a.significand;
  std::uint32_t mb = b.significand;
  int exponent = a.exponent;
  if (a.exponent < b.exponent) {
    ma = shift_right_rounded(ma, b.exponent - a.exponent);
    exponent = b.exponent;
  } else if (b.exponent < a.exponent) {
    mb = shift_right_rounded(mb, a.exponent - b.exponent);
  }

  if (a.negative == b.negative) {
    std::uint32_t m = ma + mb;
    if (m >= kCarryBit) {
      m >>= 1;
      if (++exponent > kMaxExponent) return kFailure;
    }
    return {pack(a.negative, exponent, m)};
  }

  if (ma == mb) return {Real{}};
  const bool negative = ma > mb ? a.negative : b.negative;
  std::uint32_t m = ma > mb ? ma - mb : mb - ma;
  const int shift = normalising_shift(m);
  exponent -= shift;
  if (exponent < kMinExponent) return {Real{}};
  m <<= shift;
  return {pack(negative, exponent, m)};
}

}  // namespace real_detail

inline RealResult add(Real a, Real b) {
  if (b.is_zero()) return {a};
  if (a.is_zero()) return {b};
  return real_detail::add_parts(real_detail::unpack(a), real_detail::unpack(b));
}

// The subtrahend's sign is inverted in its working form, so the pattern
// 0x80000000 subtracts as the tiny negative number it is.
inline RealResult subtract(Real a, Real b) {
  if (b.is_zero()) return {a};
  if (a.is_zero()) return {b.negated()};
  real_detail::Parts nb = real_detail::unpack(b);
  nb.negative = !nb.negative;
  return real_detail::add_parts(real_detail::unpack(a), nb);
}

}  // namespace korvel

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
  const int sum = exponent_of_bits(a) + exponent_of_bits(b);
  const std::uint64_t product = std::uint64_t{significand_of(a)} * significand_of(b);
  const auto upper = static_cast<std::uint32_t>(round_off_bits<16>(product));
  // With bit 31 set, m is upper >> 8 plus bit 7; with it clear, the same
  // of upper shifted one place left.
  const std::uint32_t top = upper >> 31;
  const std::uint32_t m = round_off_last_bit(upper >> (6 + top));
  return {sum, sum - 1 + static_cast<int>(top), m};
}

// Overflow is decided on the sum of the exponents before normalising,
// then once more after rounding; underflow after normalising. Each of them
// leaves the normalised exponent outside -128..126, so one test clears the
// common case.
constexpr RealResult multiply_nonzero(std::uint32_t a, std::uint32_t b) {
  const Product p = rounded_product(a, b);
  if (static_cast<std::uint32_t>(p.exponent - kMinExponent) >= 255u) [[unlikely]] {
    const bool overflow = p.exponent_sum > kMaxExponent ||
                          p.exponent + static_cast<int>(p.significand >> 24) > kMaxExponent;
    if (overflow) return kFailure;
    if (p.exponent < kMinExponent) return {Real{}};
  }
  return {Real::from_bits(((a ^ b) & kSignBit) | packed_magnitude(p.exponent, p.significand))};
}

[[gnu::noinline, gnu::cold]] inline RealResult multiply_near_limits(std::uint32_t a,
                                                                    std::uint32_t b) {
  return multiply_nonzero(a, b);
}

// The same product with a short chain after the multiplication. Both
// normalisations are rounded and packed side by side and the top bit of
// the rounded product picks one; the two roundings in a row (to 32 bits,
// then on the first dropped bit) fold into one, since dropping 22 bits
// and then rounding off the last equals rounding off 23. An exponent sum
// within -127..126 cannot overflow or underflow; the others take the
// step-by-step path.
constexpr RealResult multiply_fast(std::uint32_t a, std::uint32_t b) {
  // The keys' fields added before the offsets come off: a shorter chain
  // than the sum of two exponent_of_bits, which the compiler folds into a
  // slower three-part address computation.
  const int sum =
      static_cast<int>(magnitude_key(a) >> 23) + static_cast<int>(magnitude_key(b) >> 23) - 256;
  if (static_cast<std::uint32_t>(sum + 127) > 253u) [[unlikely]]
    return multiply_near_limits(a, b);
  const std::uint64_t rounded = std::uint64_t{significand_of(a)} * significand_of(b) + 0x8000u;
  const auto low_field = static_cast<std::uint32_t>(sum + 125) << 23;
  const std::uint32_t shifted_once =
      low_field + static_cast<std::uint32_t>(round_off_bits<23>(rounded));
  const std::uint32_t as_is =
      low_field + kHiddenBit + static_cast<std::uint32_t>(round_off_bits<24>(rounded));
  const std::uint32_t magnitude = (rounded >> 47) != 0 ? as_is : shifted_once;
  return {Real::from_bits(((a ^ b) & kSignBit) | (magnitude & ~kSignBit))};
}

constexpr RealResult multiply_parts(const Parts& a, const Parts& b) {
  return multiply_nonzero(pack(a).bits(), pack(b).bits());
}

}  // namespace real_detail

inline RealResult multiply(Real a, Real b) {
  if (a.is_zero() || b.is_zero()) return {Real{}};
  return real_detail::multiply_fast(a.bits(), b.bits());
}

}  // namespace korvel

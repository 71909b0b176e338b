#pragma once

#include "korvel/real/real.h"
#include "korvel/real/working_form.h"

namespace korvel {
namespace real_detail {

// Two nonzero patterns, the one of larger magnitude first, with its
// magnitude key and the places between the exponents.
struct ByMagnitude {
  std::uint32_t large;
  std::uint32_t small;
  std::uint32_t key_large;
  std::uint32_t distance;
};

constexpr ByMagnitude by_magnitude(std::uint32_t a, std::uint32_t b) {
  const std::uint32_t key_a = magnitude_key(a);
  const std::uint32_t key_b = magnitude_key(b);
  if (key_a < key_b) return {b, a, key_b, (key_b >> 23) - (key_a >> 23)};
  return {a, b, key_a, (key_a >> 23) - (key_b >> 23)};
}

// Sum of two nonzero patterns. The operand of larger magnitude (exponent,
// then significand) is the base: only the other one is aligned, adding
// back the last bit shifted out, and the result takes the base's sign (a
// tie of opposite signs cancels to zero).
constexpr RealResult add_nonzero(std::uint32_t first, std::uint32_t second) {
  const auto [a, b, key_a, distance] = by_magnitude(first, second);
  const std::uint32_t aligned = aligned_significand(significand_of(b), distance);
  const std::uint32_t base = significand_of(a);
  const int exponent = static_cast<int>(key_a >> 23) - 128;

  if (((a ^ b) & kSignBit) == 0) {
    const std::uint32_t m = base + aligned;
    const std::uint32_t carry = m >> 24;
    if (exponent + static_cast<int>(carry) > kMaxExponent) [[unlikely]]
      return kFailure;
    return {Real::from_bits((a & kSignBit) |
                            packed_magnitude(exponent + static_cast<int>(carry), m >> carry))};
  }
  const std::uint32_t m = base - aligned;
  if (m == 0) return {Real{}};
  const int shift = normalising_shift(m);
  if (exponent - shift < kMinExponent) [[unlikely]]
    return {Real{}};
  return {Real::from_bits((a & kSignBit) | packed_magnitude(exponent - shift, m << shift))};
}

// The step-by-step sum, kept out of the common path: operands 26 or more
// places apart (the larger one is the result), a larger exponent of 127
// (the sum may overflow).
[[gnu::noinline, gnu::cold]] inline RealResult add_rare(std::uint32_t a, std::uint32_t b) {
  return add_nonzero(a, b);
}

// The common case of the same sum with a short chain of dependent steps.
// Whenever the larger operand keeps its exponent, the result is that
// operand's pattern plus or minus the aligned significand. A carry (about
// half of all sums of equal signs) moves the sum one place right, dropping
// the bit; only a difference that loses places is normalised by counting.
inline RealResult add_bits(std::uint32_t first, std::uint32_t second) {
  const auto [a, b, key_a, distance] = by_magnitude(first, second);
  if ((distance > 25) | (key_a >= kExponentMask)) [[unlikely]]  // or e = 127
    return add_rare(a, b);
  const std::uint32_t aligned = shifted_rounded(significand_of(b), distance);
  const std::uint32_t fraction = a & kFractionMask;
  if (((a ^ b) & kSignBit) == 0) {
    const std::uint32_t sum = fraction + aligned;
    const std::uint32_t carried =
        (a & kSignBit) | (((a & kExponentMask) + ((sum + kHiddenBit) >> 1)) & ~kSignBit);
    const std::uint32_t kept = a + aligned;
    return {Real::from_bits(__builtin_expect_with_probability(sum >= kHiddenBit, 1, 0.5) ? carried
                                                                                         : kept)};
  }
  if (fraction >= aligned) return {Real::from_bits(a - aligned)};
  const std::uint32_t m = (fraction | kHiddenBit) - aligned;
  const int shift = normalising_shift(m);
  const int exponent = static_cast<int>(key_a >> 23) - 128 - shift;
  if ((m == 0) | (exponent < kMinExponent)) [[unlikely]]
    return {Real{}};
  return {Real::from_bits((a & kSignBit) | packed_magnitude(exponent, m << shift))};
}

}  // namespace real_detail

inline RealResult add(Real a, Real b) {
  if (a.is_zero() || b.is_zero()) return {Real::from_bits(a.bits() | b.bits())};
  return real_detail::add_bits(a.bits(), b.bits());
}

// The subtrahend's sign is inverted, so the pattern 0x80000000 subtracts
// as the tiny negative number it is.
inline RealResult subtract(Real a, Real b) {
  if (b.is_zero()) return {a};
  if (a.is_zero()) return {b.negated()};
  return real_detail::add_bits(a.bits(), b.bits() ^ real_detail::kSignBit);
}

}  // namespace korvel

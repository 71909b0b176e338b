#pragma once

#include <algorithm>
#include <bit>

#include "korvel/real/real_multiply.h"
#include "korvel/real/working_form.h"

// The basic operations for operands a caller has shown to be nonzero and
// far enough from both ends of the range that no step can overflow,
// underflow or cancel to zero: the same roundings without the tests, for
// the series of the elementary functions.
namespace korvel::real_detail {

constexpr int exponent_of_bits(std::uint32_t bits) {
  return static_cast<int>(magnitude_key(bits) >> 23) - 128;
}

constexpr std::uint32_t significand_of(std::uint32_t bits) {
  return (bits & kFractionMask) | kHiddenBit;
}

constexpr std::uint32_t product_in_range(std::uint32_t a, std::uint32_t b) {
  const Product p = rounded_product(a, b);
  return ((a ^ b) & kSignBit) | packed_magnitude(p.exponent, p.significand);
}

// Product with TWO: the significand's product with 2^23 rounds to itself,
// so only the exponent steps up.
constexpr std::uint32_t doubled_in_range(std::uint32_t a) {
  return a + kHiddenBit;
}

// The significand of `small` aligned to the exponent of `large` (at least
// that of `small`): shifted right, plus the last bit shifted out.
constexpr std::uint32_t aligned_significand(std::uint32_t large, std::uint32_t small) {
  const auto distance =
      static_cast<std::uint32_t>(exponent_of_bits(large) - exponent_of_bits(small));
  return (((significand_of(small) << 1) >> std::min(distance, 31u)) + 1) >> 1;
}

// Sum of two patterns of the same sign; `large` has the larger exponent.
constexpr std::uint32_t sum_in_range(std::uint32_t large, std::uint32_t small) {
  const std::uint32_t m = significand_of(large) + aligned_significand(large, small);
  const std::uint32_t carry = m >> 24;
  return (large & kSignBit) |
         packed_magnitude(exponent_of_bits(large) + static_cast<int>(carry), m >> carry);
}

// Sum of two patterns of opposite signs; `large` is the larger in
// magnitude, so the result takes its sign.
constexpr std::uint32_t difference_in_range(std::uint32_t large, std::uint32_t small) {
  const std::uint32_t m = significand_of(large) - aligned_significand(large, small);
  const int shift = std::countl_zero(m) - 8;
  return (large & kSignBit) | packed_magnitude(exponent_of_bits(large) - shift, m << shift);
}

// Sum of two patterns of either signs; `large` is the larger in magnitude.
// One count of leading zeros normalises both a carry and a cancellation.
constexpr std::uint32_t signed_sum_in_range(std::uint32_t large, std::uint32_t small) {
  const std::uint32_t aligned = aligned_significand(large, small);
  const bool opposite = ((large ^ small) & kSignBit) != 0;
  const std::uint32_t m =
      opposite ? significand_of(large) - aligned : significand_of(large) + aligned;
  const int lead = std::countl_zero(m) - 7;  // places that bring the top bit to bit 24
  return (large & kSignBit) |
         packed_magnitude(exponent_of_bits(large) + 1 - lead, (m << lead) >> 1);
}

}  // namespace korvel::real_detail

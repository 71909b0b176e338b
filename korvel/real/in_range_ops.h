#pragma once

#include <cstdint>
#include <type_traits>

#include "korvel/real/real_multiply.h"
#include "korvel/real/working_form.h"

// The basic operations for operands a caller has shown to be nonzero and
// far enough from both ends of the range that no step can overflow,
// underflow or cancel to zero: the same roundings without the tests, for
// the series of the elementary functions.
namespace korvel::real_detail {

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
// that of `small`).
constexpr std::uint32_t aligned_to(std::uint32_t large, std::uint32_t small) {
  const auto distance =
      static_cast<std::uint32_t>(exponent_of_bits(large) - exponent_of_bits(small));
  return aligned_significand(significand_of(small), distance);
}

// Sum of two patterns of the same sign; `large` has the larger exponent.
constexpr std::uint32_t sum_in_range(std::uint32_t large, std::uint32_t small) {
  const std::uint32_t m = significand_of(large) + aligned_to(large, small);
  const std::uint32_t carry = m >> 24;
  return (large & kSignBit) |
         packed_magnitude(exponent_of_bits(large) + static_cast<int>(carry), m >> carry);
}

// Sum of two patterns of either signs; `large` is the larger in magnitude.
// One count of leading zeros normalises both a carry and a cancellation.
constexpr std::uint32_t signed_sum_in_range(std::uint32_t large, std::uint32_t small) {
  const std::uint32_t aligned = aligned_to(large, small);
  const bool opposite = ((large ^ small) & kSignBit) != 0;
  const std::uint32_t m =
      opposite ? significand_of(large) - aligned : significand_of(large) + aligned;
  const int lead = normalising_shift(m) + 1;  // places that bring the top bit to bit 24
  return (large & kSignBit) |
         packed_magnitude(exponent_of_bits(large) + 1 - lead, (m << lead) >> 1);
}

}  // namespace korvel::real_detail

// Chains of in-range operations on positive values, kept unpacked between
// the steps: significand and exponent in separate registers, packed once
// at the end. A significand of 2^24 stands for 2^23 at the next exponent,
// which a product with it treats alike (2^23 times any significand has no
// bits below the rounding point), so products need no normalising carry.
namespace korvel::real_detail {

struct Unpacked {
  std::uint64_t significand;  // 2^23 to 2^24
  int exponent;
};

constexpr Unpacked unpacked(std::uint32_t bits) {
  return {significand_of(bits), exponent_of_bits(bits)};
}

// The magnitude's pattern; the exponent must lie in -128..127.
constexpr std::uint32_t packed_bits(Unpacked u) {
  return packed_magnitude(u.exponent, static_cast<std::uint32_t>(u.significand));
}

constexpr Unpacked normalised(Unpacked u) {
  const auto carry = static_cast<int>(u.significand >> 24);
  return {u.significand >> carry, u.exponent + carry};
}

// `if_at_least` when x >= threshold, else `otherwise`, as a conditional
// move: for choices that follow the data with no pattern a branch
// predictor could learn, where the compiler would still branch.
constexpr std::uint64_t select_at_least(std::uint64_t x, std::uint64_t threshold,
                                        std::uint64_t if_at_least, std::uint64_t otherwise) {
#if defined(__x86_64__)
  if (!std::is_constant_evaluated()) {
    asm("cmpq %[threshold], %[x]\n\tcmovaeq %[if_at_least], %[otherwise]"
        : [otherwise] "+r"(otherwise)
        : [if_at_least] "r"(if_at_least), [x] "r"(x), [threshold] "re"(threshold)
        : "cc");
    return otherwise;
  }
#endif
  return x >= threshold ? if_at_least : otherwise;
}

// The rounded product: the upper 32 bits of the 48-bit product are
// normalised when they lack bit 31 (p + 2^15 below 2^47), then rounded on
// the first dropped bit; the two roundings fold into one addition each
// way, both brought to the scale of bit 24. About half of all products
// take each form, so the choice is a conditional move, and the carry of
// its comparison (set when the product needs the normalising shift) comes
// off the exponent.
constexpr Unpacked times(Unpacked a, Unpacked b) {
  constexpr std::uint64_t kFullFrom = (std::uint64_t{1} << 47) - 0x8000u;
  const std::uint64_t p = a.significand * b.significand;
  std::uint64_t rounded = 2 * p + 0x810000u;
  const std::uint64_t full = p + 0x808000u;
  int exponent = a.exponent + b.exponent;
#if defined(__x86_64__)
  if (!std::is_constant_evaluated()) {
    asm("cmpq %[from], %[p]\n\tcmovaeq %[full], %[rounded]\n\tsbbl $0, %[exponent]"
        : [rounded] "+r"(rounded), [exponent] "+r"(exponent)
        : [full] "r"(full), [p] "r"(p), [from] "r"(kFullFrom)
        : "cc");
    return {rounded >> 24, exponent};
  }
#endif
  if (p >= kFullFrom) return {full >> 24, exponent};
  return {rounded >> 24, exponent - 1};
}

// The quotient by a constant positive divisor, for a normalised dividend:
// the integer part of ma * 2^24 / mb (the compiler turns the division by
// the constant into a multiplication), rounded on its last bit when it has
// 25 bits.
template <std::uint32_t kDivisor>
constexpr Unpacked quotient_by(Unpacked a) {
  constexpr Unpacked kD = unpacked(kDivisor);
  const auto q = rounded_quotient((a.significand << 24) / kD.significand);
  return {q.significand, a.exponent - kD.exponent + q.exponent_step};
}

}  // namespace korvel::real_detail

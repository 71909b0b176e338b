#pragma once

#include <algorithm>
#include <bit>
#include <concepts>
#include <cstdint>

#include "korvel/real/real.h"

// The working form of a nonzero real: sign, 8-bit signed exponent e and a
// 24-bit significand m with its top bit set; the value is m * 2^(e - 24).
// Exponent field 255 stands for e = -128, so e = (E - 127) modulo 256.
namespace korvel::real_detail {

inline constexpr std::uint32_t kSignBit = 0x80000000u;
inline constexpr std::uint32_t kHiddenBit = 0x00800000u;
inline constexpr std::uint32_t kFractionMask = 0x007FFFFFu;
inline constexpr std::uint32_t kExponentMask = 0x7F800000u;
inline constexpr int kMinExponent = -128;
inline constexpr int kMaxExponent = 127;

struct Parts {
  bool negative = false;
  int exponent = 0;
  std::uint32_t significand = kHiddenBit;
};

constexpr int exponent_field(Real r) {
  return static_cast<int>((r.bits() >> 23) & 0xFFu);
}

// Orders nonzero magnitudes as exponent, then significand, with field 255
// (e = -128) lowest: the exponent field plus one, modulo 256, so the
// key's field is e + 128.
constexpr std::uint32_t magnitude_key(std::uint32_t bits) {
  return (bits + kHiddenBit) & ~kSignBit;
}

constexpr int exponent_of_bits(std::uint32_t bits) {
  return static_cast<int>(magnitude_key(bits) >> 23) - 128;
}

// The same from the exponent field alone, which keeps the division's
// unpacking short.
constexpr int exponent_of(Real r) {
  return static_cast<std::int8_t>(static_cast<std::uint8_t>(exponent_field(r) + 129));
}

constexpr std::uint32_t significand_of(std::uint32_t bits) {
  return (bits & kFractionMask) | kHiddenBit;
}

constexpr Parts unpack(Real r) {
  return {r.is_negative(), exponent_of(r), significand_of(r.bits())};
}

// `exponent` must lie in -128..127 and `significand` in 2^23..2^24-1.
constexpr Real pack(bool negative, int exponent, std::uint32_t significand) {
  const auto field = static_cast<std::uint32_t>(exponent + 127) & 0xFFu;
  return Real::from_bits((negative ? kSignBit : 0u) | (field << 23) |
                         (significand & kFractionMask));
}

constexpr Real pack(const Parts& p) {
  return pack(p.negative, p.exponent, p.significand);
}

inline constexpr RealResult kFailure{Real{}, false};

// Exponent and fraction fields of a magnitude with exponent -128..127 and
// a significand from 2^23 to 2^24, where 2^24 stands for 2^23 at the next
// exponent (the carry of a rounding runs into the exponent field).
constexpr std::uint32_t packed_magnitude(int exponent, std::uint32_t significand) {
  return ((static_cast<std::uint32_t>(exponent + 126) << 23) + significand) & ~kSignBit;
}

// The rounding rules every operation ends with, each written once.

// Places to shift a nonzero value left until bit 23 is its top bit.
constexpr int normalising_shift(std::uint32_t m) {
  return std::countl_zero(m) - 8;
}

// x without its last n bits, rounded on them: a half rounds up.
template <unsigned n, std::unsigned_integral U>
constexpr U round_off_bits(U x) {
  return (x + (U{1} << (n - 1))) >> n;
}

template <std::unsigned_integral U>
constexpr U round_off_last_bit(U x) {
  return round_off_bits<1>(x);
}

// A significand shifted right by `distance` places (less than the width
// of U) plus the last bit shifted out: how the smaller operand of a sum
// is aligned to the larger.
template <std::unsigned_integral U>
constexpr U shifted_rounded(U significand, std::uint32_t distance) {
  return round_off_last_bit((significand << 1) >> distance);
}

// The same alignment for any distance: from 25 places on nothing is left.
constexpr std::uint32_t aligned_significand(std::uint32_t significand, std::uint32_t distance) {
  return shifted_rounded(significand, std::min(distance, 31u));
}

// The integer part of ma * 2^24 / mb for significands ma and mb has 24 or
// 25 bits; one of 25 bits loses its last with round_off_last_bit, which
// steps the exponent up, and one of 24 stays as it is (chosen without a
// branch).
template <std::unsigned_integral U>
struct RoundedQuotient {
  U significand;
  int exponent_step;
};

template <std::unsigned_integral U>
constexpr RoundedQuotient<U> rounded_quotient(U quotient) {
  const U wide = quotient >> 24;
  return {(quotient >> wide) + (quotient & wide), static_cast<int>(wide)};
}

}  // namespace korvel::real_detail

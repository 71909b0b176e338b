#pragma once

#include <bit>
#include <cstdint>

#include "korvel/real/real.h"

// The working form of a nonzero real: sign, 8-bit signed exponent e and a
// 24-bit significand m with its top bit set; the value is m * 2^(e - 24).
// Exponent field 255 stands for e = -128, so e = (E - 127) modulo 256.
namespace korvel::real_detail {

inline constexpr std::uint32_t kSignBit = 0x80000000u;
inline constexpr std::uint32_t kHiddenBit = 0x00800000u;
inline constexpr std::uint32_t kCarryBit = 0x01000000u;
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

constexpr int exponent_of(Real r) {
  return static_cast<std::int8_t>(static_cast<std::uint8_t>(exponent_field(r) + 129));
}

constexpr Parts unpack(Real r) {
  return {r.is_negative(), exponent_of(r), (r.bits() & kFractionMask) | kHiddenBit};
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

// Orders nonzero magnitudes as exponent, then significand, with field 255
// (e = -128) lowest: the exponent field plus one, modulo 256, so the
// key's field is e + 128.
constexpr std::uint32_t magnitude_key(std::uint32_t bits) {
  return (bits + kHiddenBit) & ~kSignBit;
}

// Exponent and fraction fields of a magnitude with exponent -128..127 and
// a significand from 2^23 to 2^24, where 2^24 stands for 2^23 at the next
// exponent (the carry of a rounding runs into the exponent field).
constexpr std::uint32_t packed_magnitude(int exponent, std::uint32_t significand) {
  return ((static_cast<std::uint32_t>(exponent + 126) << 23) + significand) & ~kSignBit;
}

// Places to shift a nonzero value left until bit 23 is its top bit.
constexpr int normalising_shift(std::uint32_t m) {
  return std::countl_zero(m) - 8;
}

}  // namespace korvel::real_detail

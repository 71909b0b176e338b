#pragma once

#include "korvel/real/real.h"
#include "korvel/real/working_form.h"

namespace korvel {

namespace real_detail {

// Packs the integer part of ma * 2^24 / mb, rounded.
inline DivisionResult finish_quotient(bool negative, int exponent, std::uint32_t quotient) {
  const RoundedQuotient q = rounded_quotient(quotient);
  exponent += q.exponent_step;
  if (exponent > kMaxExponent) return {Real{}, false, DivisionNote::kOverflow};
  return {pack(negative, exponent, q.significand)};
}

}  // namespace real_detail

// Underflow and exponent overflow are decided on the difference of the
// exponents before the quotient is normalised; only rounding past the top
// exponent, and a zero divisor, call for a console message.
inline DivisionResult divide(Real a, Real b) {
  using namespace real_detail;
  if (a.is_zero()) return {};
  if (b.is_zero()) return {Real{}, false, DivisionNote::kZeroDivide};

  const Parts pa = unpack(a);
  const Parts pb = unpack(b);
  const int exponent = pa.exponent - pb.exponent;
  if (exponent < kMinExponent) return {};
  if (exponent > kMaxExponent) return {Real{}, false, DivisionNote::kNone};

  // The integer part of ma * 2^24 / mb: the dividend is below 2^48 and a
  // non-integral quotient lies at least 1/mb below the next integer, far
  // more than half a unit of a double, so the truncated double quotient is
  // the exact one.
  const double dividend = static_cast<double>(std::uint64_t{pa.significand} << 24);
  const auto quotient = static_cast<std::uint32_t>(dividend / static_cast<double>(pb.significand));
  return real_detail::finish_quotient(pa.negative != pb.negative, exponent, quotient);
}

// The same division by a fixed nonzero divisor, whose significand the
// compiler turns into a multiplication.
template <std::uint32_t kDivisor>
inline DivisionResult divide_by(Real a) {
  using namespace real_detail;
  static_assert(kDivisor != 0);
  constexpr Parts kParts = unpack(Real::from_bits(kDivisor));
  if (a.is_zero()) return {};
  const Parts pa = unpack(a);
  const int exponent = pa.exponent - kParts.exponent;
  if (exponent < kMinExponent) return {};
  if (exponent > kMaxExponent) return {Real{}, false, DivisionNote::kNone};
  const auto quotient =
      static_cast<std::uint32_t>((std::uint64_t{pa.significand} << 24) / kParts.significand);
  return real_detail::finish_quotient(pa.negative != kParts.negative, exponent, quotient);
}

}  // namespace korvel

#pragma once

#include "korvel/real/real.h"
#include "korvel/real/working_form.h"

namespace korvel {

// Underflow and exponent overflow are decided on the difference of the
// exponents before the quotient is normalised; only rounding past the top
// exponent, and a zero divisor, call for a console message.
inline DivisionResult divide(Real a, Real b) {
  using namespace real_detail;
  if (a.is_zero()) return {};
  if (b.is_zero()) return {Real{}, false, DivisionNote::kZeroDivide};

  const Parts pa = unpack(a);
  const Parts pb = unpack(b);
  int exponent = pa.exponent - pb.exponent;
  if (exponent < kMinExponent) return {};
  if (exponent > kMaxExponent) return {Real{}, false, DivisionNote::kNone};

  // The integer part of ma * 2^24 / mb: the dividend is below 2^48 and a
  // non-integral quotient lies at least 1/mb below the next integer, far
  // more than half a unit of a double, so the truncated double quotient is
  // the exact one.
  const double dividend = static_cast<double>(std::uint64_t{pa.significand} << 24);
  auto quotient = static_cast<std::uint32_t>(dividend / static_cast<double>(pb.significand));

  // A quotient of 25 bits is rounded on its last one; 24 bits stay as
  // they are.
  const std::uint32_t wide = quotient >> 24;
  const std::uint32_t m = (quotient >> wide) + (quotient & wide);
  exponent += static_cast<int>(wide);
  if (exponent > kMaxExponent) return {Real{}, false, DivisionNote::kOverflow};
  return {pack(pa.negative != pb.negative, exponent, m)};
}

}  // namespace korvel

#pragma once

#include "korvel/real/real.h"
#include "korvel/real/working_form.h"

namespace korvel {

// Gives the sign of a - b as the subtraction computes it, without packing
// the difference: operands of opposite signs order by the sign of a (also
// when the difference would overflow), and a difference that cancels or
// underflows is equal.
inline Order compare(Real a, Real b) {
  using namespace real_detail;
  const auto sign_of = [](bool negative) { return negative ? Order::kLess : Order::kGreater; };
  if (b.is_zero()) return a.is_zero() ? Order::kEqual : sign_of(a.is_negative());
  if (a.is_zero()) {
    return b.negated().is_zero() ? Order::kEqual : sign_of(!b.is_negative());
  }
  if (a.is_negative() != b.is_negative()) return sign_of(a.is_negative());

  const Parts pa = unpack(a);
  const Parts pb = unpack(b);
  std::uint32_t ma = pa.significand;
  std::uint32_t mb = pb.significand;
  int exponent = pa.exponent;
  if (pa.exponent < pb.exponent) {
    ma = shift_right_rounded(ma, pb.exponent - pa.exponent);
    exponent = pb.exponent;
  } else if (pb.exponent < pa.exponent) {
    mb = shift_right_rounded(mb, pa.exponent - pb.exponent);
  }
  if (ma == mb) return Order::kEqual;
  const std::uint32_t difference = ma > mb ? ma - mb : mb - ma;
  if (exponent - normalising_shift(difference) < kMinExponent) return Order::kEqual;
  return sign_of(ma > mb ? pa.negative : !pa.negative);
}

}  // namespace korvel

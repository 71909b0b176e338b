#pragma once

#include "korvel/real/real.h"
#include "korvel/real/working_form.h"

namespace korvel {

namespace real_detail {

// The order as the sign of the difference computed by the subtraction.
inline Order order_of_difference(Real a, Real b) {
  const RealResult d = subtract(a, b);
  if (!d.ok) return a.is_negative() ? Order::kLess : Order::kGreater;
  if (d.value.is_zero()) return Order::kEqual;
  return d.value.is_negative() ? Order::kLess : Order::kGreater;
}

}  // namespace real_detail

// Equal to the sign of a - b, without packing the difference where that
// is safe: with an exponent of at least -100 the difference cannot
// underflow or land on +2^-128 (whose pattern is the zero pattern), so
// opposite signs order by the sign of a (also when the difference would
// overflow), and same signs by the aligned significands.
inline Order compare(Real a, Real b) {
  using namespace real_detail;
  if (a.is_zero() || b.is_zero()) return order_of_difference(a, b);
  const Parts pa = unpack(a);
  const Parts pb = unpack(b);
  if (pa.exponent < -100 && pb.exponent < -100) return order_of_difference(a, b);

  const Order a_sign = pa.negative ? Order::kLess : Order::kGreater;
  if (pa.negative != pb.negative) return a_sign;
  std::uint32_t ma = pa.significand;
  std::uint32_t mb = pb.significand;
  if (pa.exponent < pb.exponent) {
    ma = shift_right_rounded(ma, pb.exponent - pa.exponent);
  } else if (pb.exponent < pa.exponent) {
    mb = shift_right_rounded(mb, pa.exponent - pb.exponent);
  }
  if (ma == mb) return Order::kEqual;
  return (ma > mb) == !pa.negative ? Order::kGreater : Order::kLess;
}

}  // namespace korvel

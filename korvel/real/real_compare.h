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

// Orders magnitudes as exponent, then significand, with field 255
// (e = -128) lowest: the exponent field plus one, modulo 256.
constexpr std::uint32_t magnitude_key(Real r) {
  return real_detail::magnitude_key(r.bits());
}

// Equal to the sign of a - b as the subtraction computes it. With an
// exponent of at least -100 the difference can neither underflow nor land
// on +2^-128 (whose pattern is the zero pattern), so it is decided without
// computing it: opposite signs order by the sign of a (also when the
// difference would overflow); equal signs by the magnitudes, except that
// aligning 0xFFFFFF one place up rounds it to 0x800000, so neighbouring
// patterns across an exponent step compare equal. Free of data-dependent
// branches, since the signs in a run are unpredictable.
inline Order compare(Real a, Real b) {
  using namespace real_detail;
  if (a.is_zero() || b.is_zero()) return order_of_difference(a, b);
  const std::uint32_t ka = magnitude_key(a);
  const std::uint32_t kb = magnitude_key(b);
  if ((ka | kb) < (28u << 23)) return order_of_difference(a, b);

  // The keys with a's and b's signs order all these values, and a
  // difference of one with fractions 0x7FFFFF and 0 is such a neighbour.
  const std::int64_t signed_a = a.is_negative() ? -std::int64_t{ka} : std::int64_t{ka};
  const std::int64_t signed_b = b.is_negative() ? -std::int64_t{kb} : std::int64_t{kb};
  const std::int64_t diff = signed_a - signed_b;
  const bool neighbours =
      static_cast<std::uint64_t>(diff + 1) <= 2 && ((ka ^ kb) & kFractionMask) == kFractionMask;
  const int order = static_cast<int>(diff > 0) - static_cast<int>(diff < 0);
  return static_cast<Order>(neighbours ? 0 : order);
}

}  // namespace korvel

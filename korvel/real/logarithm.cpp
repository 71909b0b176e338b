#include <array>

#include "korvel/real/elementary.h"
#include "korvel/real/elementary_constants.h"
#include "korvel/real/in_range_ops.h"
#include "korvel/real/real_integer.h"

namespace korvel {
namespace {

using namespace elementary_constants;

// e * ln2 for every exponent e from -128 to 127, as the product of the
// real of e and LN2 (none fails; e = 0 gives zero).
constexpr std::array<Real, 256> kScaled = [] {
  std::array<Real, 256> table{};
  for (int e = -128; e < 128; ++e) {
    if (e == 0) continue;
    const Real n = real_detail::from_magnitude(e < 0, static_cast<std::uint32_t>(e < 0 ? -e : e));
    table[static_cast<std::size_t>(e + 128)] =
        real_detail::multiply_nonzero(n.bits(), kLn2.bits()).value;
  }
  return table;
}();

// 2s + L3 s^3 + L5 s^5 + L7 s^7 for |s| from 2^-13 to 1/2, each power
// formed as (s * s) times the previous one: no step can underflow, and
// every term has the sign of s and is smaller than the sum so far. The
// series is odd to the bit, so it runs on |s| and takes s's sign.
Real series_in_range(Real s) {
  using namespace real_detail;
  const std::uint32_t x = s.bits() & ~kSignBit;
  const std::uint32_t square = product_in_range(x, x);
  std::uint32_t acc = doubled_in_range(x);
  std::uint32_t power = x;
  for (const Real k : {kL3, kL5, kL7}) {
    power = product_in_range(square, power);
    acc = sum_in_range(acc, product_in_range(k.bits(), power));
  }
  return Real::from_bits(acc | (s.bits() & kSignBit));
}

// The same series for any s, each step a full operation.
Real series(Real s) {
  if (!s.is_zero()) {
    const int e = real_detail::exponent_of(s);
    if (e >= -12 && e <= -1) return series_in_range(s);
  }
  const Real square = multiply(s, s).value;
  Real acc = multiply(s, kTwo).value;
  Real power = s;
  for (const Real k : {kL3, kL5, kL7}) {
    power = multiply(square, power).value;
    acc = add(acc, multiply(k, power).value).value;
  }
  return acc;
}

}  // namespace

// ln x = e ln2 - ln2 / 2 + 2s + L3 s^3 + L5 s^5 + L7 s^7 with x = y 2^e,
// y in [0.5, 1) and s = (y - sqrt(1/2)) / (y + sqrt(1/2)). With y and s in
// these ranges and |e ln2| below 89, no inner operation can fail.
RealResult real_log(Real x) {
  if (x.is_zero() || x.is_negative()) return {Real{}, false};
  const real_detail::Parts p = real_detail::unpack(x);
  const Real y = real_detail::pack(false, 0, p.significand);
  const Real scale = kScaled[static_cast<std::size_t>(p.exponent + 128)];
  const Real sum = Real::from_bits(real_detail::sum_in_range(y.bits(), kRootHalf.bits()));
  const Real s = divide(subtract(y, kRootHalf).value, sum).value;
  return {add(add(scale, series(s)).value, kMinusHalfLn2).value};
}

}  // namespace korvel

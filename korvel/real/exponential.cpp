#include "korvel/real/checked_ops.h"
#include "korvel/real/elementary.h"
#include "korvel/real/elementary_constants.h"
#include "korvel/real/working_form.h"

namespace korvel {

// e^x = 2^n (1 - 2z / d)^2 with t = x log2(e), n its integer part and
// z = (t - n) ln2 / 2; d = E2 / (z^2 + E1) + z + E3 is a continued fraction.
RealResult real_exp(Real x) {
  using namespace elementary_constants;
  if (x.is_zero()) return {kOne};
  const int e = real_detail::exponent_of(x);
  if (e < -24) return {kOne};
  if (e >= 6) return x.is_negative() ? RealResult{} : RealResult{Real{}, false};

  real_detail::CheckedOps ops;
  const Real t = ops.mul(x, kLog2E);
  const IntResult n = to_integer(t);
  const Real z = ops.mul(ops.sub(t, from_integer(n.value)), kHalfLn2);
  const Real q = ops.div(kE2, ops.add(ops.mul(z, z), kE1));
  const Real d = ops.add(ops.add(q, z), kE3);
  const Real w = ops.div(z, d);
  Real r = ops.add(ops.mul(w, kTwo), kMinusOne);
  r = ops.mul(r, r);
  if (!ops.ok() || !n.ok) return {Real{}, false};

  // Scale by 2^n in the exponent field; |x| < 32 keeps it in range.
  const auto field = static_cast<std::uint32_t>(real_detail::exponent_field(r) + n.value);
  return {Real::from_bits((r.bits() & real_detail::kFractionMask) | (field & 0xFFu) << 23)};
}

}  // namespace korvel

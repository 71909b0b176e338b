#include "korvel/real/checked_ops.h"
#include "korvel/real/elementary.h"
#include "korvel/real/elementary_constants.h"
#include "korvel/real/working_form.h"

namespace korvel {

// ln x = e ln2 - ln2 / 2 + 2s + L3 s^3 + L5 s^5 + L7 s^7 with x = y 2^e,
// y in [0.5, 1) and s = (y - sqrt(1/2)) / (y + sqrt(1/2)).
RealResult real_log(Real x) {
  using namespace elementary_constants;
  if (x.is_zero() || x.is_negative()) return {Real{}, false};
  const real_detail::Parts p = real_detail::unpack(x);
  const Real y = real_detail::pack(false, 0, p.significand);

  real_detail::CheckedOps ops;
  const Real scale = ops.mul(from_integer(static_cast<std::int16_t>(p.exponent)), kLn2);
  const Real s = ops.div(ops.sub(y, kRootHalf), ops.add(y, kRootHalf));
  const Real square = ops.mul(s, s);  // formed once, used for every power
  Real acc = ops.mul(s, kTwo);
  Real power = s;
  for (const Real k : {kL3, kL5, kL7}) {
    power = ops.mul(square, power);
    acc = ops.add(acc, ops.mul(k, power));
  }
  return ops.result(ops.add(ops.add(scale, acc), kMinusHalfLn2));
}

}  // namespace korvel

/*
 * Plain reference forms of sine, cosine, logarithm, exponential and square root. Each is a chain
 * of single checked operations in a fixed order, so tests can demand that the library's faster
 * forms agree to the bit. Cosine adds kHalfPi to |x| and then takes the sine's path of reduce,
 * folding and sine_series.
 */
#pragma once

// The elementary functions written plainly, one full operation per step in
// the prescribed order; the library's faster forms must agree to the bit.

#include "korvel/real/checked_ops.h"
#include "korvel/real/elementary_constants.h"
#include "korvel/real/working_form.h"

namespace korvel::reference {

using namespace elementary_constants;
using real_detail::CheckedOps;

inline bool at_least(Real a, Real b) {
  return compare(a, b) != Order::kLess;
}

inline Real magnitude(Real x) {
  return Real::from_bits(x.bits() & ~real_detail::kSignBit);
}

// Removes whole turns: once a / kTwoPi is below kTwo15, its integer part times kTwoPi is
// subtracted, and a quotient at or above kLimit gives zero. Between the two, each pass subtracts
// kTwoPi's fraction at a's exponent field minus 4, a power-of-two multiple of kTwoPi.
inline Real reduce(Real a, CheckedOps& ops) {
  for (;;) {
    const Real q = ops.div(a, kTwoPi);
    if (compare(q, kTwo15) == Order::kLess) {
      const std::int16_t n = to_integer(q).value;
      if (n != 0) a = ops.add(a, ops.mul(from_integer(n), kTwoPi).negated());
      return a;
    }
    if (at_least(q, kLimit)) return Real{};
    const auto field = static_cast<std::uint32_t>(real_detail::exponent_field(a) - 4);
    a = ops.add(a, Real::from_bits(real_detail::kSignBit | (field & 0xFFu) << 23 |
                                   (kTwoPi.bits() & real_detail::kFractionMask)));
  }
}

inline Real sine_series(Real v, CheckedOps& ops) {
  Real acc = ops.mul(kS1, v);
  Real power = v;
  for (const Real k : {kS3, kS5, kS7, kS9}) {
    power = ops.mul(ops.mul(v, v), power);
    acc = ops.add(ops.mul(k, power), acc);
  }
  return acc;
}

inline Real folded_sine(Real a, bool negative) {
  CheckedOps ops;
  Real r = reduce(a, ops);
  // At kPi or above, half a turn is taken off and the sign flipped; at kHalfPi or above, r is
  // mirrored to kPi - r, so the series gets r / kHalfPi.
  if (at_least(r, kPi)) {
    r = ops.add(r, kPi.negated());
    negative = !negative;
  }
  if (at_least(r, kHalfPi)) r = ops.sub(kPi, r);
  const Real acc = sine_series(ops.div(r, kHalfPi), ops);
  return negative ? acc.negated() : acc;
}

inline RealResult sine(Real x) {
  return {folded_sine(magnitude(x), x.is_negative())};
}

inline RealResult cosine(Real x) {
  // Only this shift can fail the cosine.
  const RealResult shifted = add(magnitude(x), kHalfPi);
  if (!shifted.ok) return {Real{}, false};
  return {folded_sine(shifted.value, false)};
}

inline RealResult logarithm(Real x) {
  if (x.is_zero() || x.is_negative()) return {Real{}, false};
  const real_detail::Parts p = real_detail::unpack(x);
  const Real y = real_detail::pack(false, 0, p.significand);
  CheckedOps ops;
  // The exponent contributes exponent * kLn2, and the significand, packed at exponent 0, feeds an
  // odd series in s.
  const Real scale = ops.mul(from_integer(static_cast<std::int16_t>(p.exponent)), kLn2);
  const Real s = ops.div(ops.sub(y, kRootHalf), ops.add(y, kRootHalf));
  Real acc = ops.mul(s, kTwo);
  Real power = s;
  for (const Real k : {kL3, kL5, kL7}) {
    power = ops.mul(ops.mul(s, s), power);
    acc = ops.add(acc, ops.mul(k, power));
  }
  return ops.result(ops.add(ops.add(scale, acc), kMinusHalfLn2));
}

inline RealResult exponential(Real x) {
  if (x.is_zero()) return {kOne};
  const int e = real_detail::exponent_of(x);
  if (e < -24) return {kOne};
  // An exponent of 6 or more gives the default result for negative x and fails for positive x.
  if (e >= 6) return x.is_negative() ? RealResult{} : RealResult{Real{}, false};
  CheckedOps ops;
  const Real t = ops.mul(x, kLog2E);
  const IntResult n = to_integer(t);
  const Real z = ops.mul(ops.sub(t, from_integer(n.value)), kHalfLn2);
  const Real q = ops.div(kE2, ops.add(ops.mul(z, z), kE1));
  const Real d = ops.add(ops.add(q, z), kE3);
  const Real w = ops.div(z, d);
  Real r = ops.add(ops.mul(w, kTwo), kMinusOne);
  r = ops.mul(r, r);
  if (!ops.ok() || !n.ok) return {Real{}, false};
  // Multiplies by 2^n by adding n straight to r's exponent field.
  const auto field = static_cast<std::uint32_t>(real_detail::exponent_field(r) + n.value);
  return {Real::from_bits((r.bits() & real_detail::kFractionMask) | (field & 0xFFu) << 23)};
}

inline RealResult square_root(Real x) {
  if (x.is_zero()) return {};
  if (x.is_negative()) return {Real{}, false};
  const real_detail::Parts p = real_detail::unpack(x);
  const bool even = (p.exponent & 1) == 0;
  // The guess halves the exponent, rounding an odd one up (5 gives 3, 4 gives 2), and halves the
  // top eight significand bits before adding a parity-dependent offset.
  const std::uint32_t top = (p.significand >> 16) / 2 + (even ? 0x80u : 0x40u);
  Real g = real_detail::pack(false, even ? p.exponent / 2 : (p.exponent + 1) / 2,
                             top << 16 | (p.significand & 0xFFFFu));
  CheckedOps ops;
  for (int step = 0; step < 3; ++step) {
    const Real sum = ops.add(ops.div(x, g), g);
    // Halves x / g + g by taking one from its exponent field.
    const std::uint32_t field = (sum.bits() - (1u << 23)) & (0xFFu << 23);
    g = Real::from_bits((sum.bits() & ~(0xFFu << 23)) | field);
  }
  return ops.result(g);
}

}  // namespace korvel::reference

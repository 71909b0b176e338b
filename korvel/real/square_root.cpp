#include "korvel/real/checked_ops.h"
#include "korvel/real/elementary.h"
#include "korvel/real/working_form.h"

namespace korvel {
namespace {

// A guess within about 6 per cent: the exponent halved and the top eight
// bits of the significand halved into the upper or lower part of the range.
Real initial_guess(const real_detail::Parts& x) {
  const std::uint32_t top = x.significand >> 16;
  const bool even = (x.exponent & 1) == 0;
  const int exponent = even ? x.exponent / 2 : (x.exponent + 1) / 2;
  const std::uint32_t guess_top = top / 2 + (even ? 0x80u : 0x40u);
  return real_detail::pack(false, exponent, guess_top << 16 | (x.significand & 0xFFFFu));
}

// Halves exactly by lowering the exponent field (modulo 256, as the
// working exponent wraps).
Real halved(Real g) {
  constexpr std::uint32_t kFieldMask = 0xFFu << 23;
  const std::uint32_t field = (g.bits() - (1u << 23)) & kFieldMask;
  return Real::from_bits((g.bits() & ~kFieldMask) | field);
}

}  // namespace

// Three Newton steps g = (x / g + g) / 2 from the guess.
RealResult real_sqrt(Real x) {
  if (x.is_zero()) return {};
  if (x.is_negative()) return {Real{}, false};
  real_detail::CheckedOps ops;
  Real g = initial_guess(real_detail::unpack(x));
  for (int step = 0; step < 3; ++step) g = halved(ops.add(ops.div(x, g), g));
  return ops.result(g);
}

}  // namespace korvel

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

// One step g = (x / g + g) / 2 on working forms, for x between 2^-100 and
// 2^100: the quotient, the sum and the halving stay far inside the range,
// so none needs its tests, and nothing is packed between the steps.
real_detail::Parts newton_step_in_range(const real_detail::Parts& x, double dividend,
                                        const real_detail::Parts& g) {
  const real_detail::RoundedQuotient q = real_detail::rounded_quotient(
      static_cast<std::uint32_t>(dividend / static_cast<double>(g.significand)));
  const int quotient_exponent = x.exponent - g.exponent + q.exponent_step;
  const std::uint32_t quotient = q.significand;

  // Both positive: align the smaller, add, and fold a carry and the
  // halving into the exponent.
  const bool quotient_larger = quotient_exponent > g.exponent ||
                               (quotient_exponent == g.exponent && quotient > g.significand);
  const int large_exponent = quotient_larger ? quotient_exponent : g.exponent;
  const std::uint32_t large = quotient_larger ? quotient : g.significand;
  const std::uint32_t small = quotient_larger ? g.significand : quotient;
  const auto distance = static_cast<std::uint32_t>(
      large_exponent - (quotient_larger ? g.exponent : quotient_exponent));
  const std::uint32_t m = large + real_detail::aligned_significand(small, distance);
  const std::uint32_t carry = m >> 24;
  return {false, large_exponent + static_cast<int>(carry) - 1, m >> carry};
}

}  // namespace

// Three Newton steps g = (x / g + g) / 2 from the guess.
RealResult real_sqrt(Real x) {
  using namespace real_detail;
  if (x.is_zero()) return {};
  if (x.is_negative()) return {Real{}, false};
  const Parts parts = unpack(x);
  Real g = initial_guess(parts);
  if (parts.exponent >= -100 && parts.exponent <= 100) {
    const double dividend = static_cast<double>(std::uint64_t{parts.significand} << 24);
    Parts guess = unpack(g);
    for (int step = 0; step < 3; ++step) guess = newton_step_in_range(parts, dividend, guess);
    return {pack(guess)};
  }
  CheckedOps ops;
  for (int step = 0; step < 3; ++step) g = halved(ops.add(ops.div(x, g), g));
  return ops.result(g);
}

}  // namespace korvel

#include "korvel/real/elementary.h"
#include "korvel/real/elementary_constants.h"
#include "korvel/real/in_range_ops.h"
#include "korvel/real/working_form.h"

namespace korvel {
namespace {

using namespace elementary_constants;

// 1 - 2z / d squared, with d = E2 / (z^2 + E1) + z + E3, for |z| from
// 2^-31 to 0.35: no step can fail, underflow or cancel, q is about 10,
// d lies from -2.4 to -1.6 and 2w within +-0.45, so every sum knows its
// larger operand.
Real continued_fraction_in_range(Real z) {
  using namespace real_detail;
  const std::uint32_t square = product_in_range(z.bits(), z.bits());
  const Real q = divide(kE2, Real::from_bits(sum_in_range(kE1.bits(), square))).value;
  const std::uint32_t d = signed_sum_in_range(kE3.bits(), signed_sum_in_range(q.bits(), z.bits()));
  const Real w = divide(z, Real::from_bits(d)).value;
  const std::uint32_t r = signed_sum_in_range(kMinusOne.bits(), doubled_in_range(w.bits()));
  return Real::from_bits(product_in_range(r, r));
}

inline constexpr std::uint32_t kFractionLow = 0x30800000;   // 2^-31
inline constexpr std::uint32_t kFractionHigh = 0x3F400000;  // 0.375

// The same for any z, each step a full operation; fails when one does.
RealResult continued_fraction(Real z) {
  const std::uint32_t size = z.bits() & ~real_detail::kSignBit;
  if (size >= kFractionLow && size < kFractionHigh) return {continued_fraction_in_range(z)};
  bool ok = true;
  const auto keep = [&ok](auto result) {
    ok = ok && result.ok;
    return result.value;
  };
  const Real q = keep(divide(kE2, keep(add(keep(multiply(z, z)), kE1))));
  const Real d = keep(add(keep(add(q, z)), kE3));
  const Real w = keep(divide(z, d));
  Real r = keep(add(keep(multiply(w, kTwo)), kMinusOne));
  r = keep(multiply(r, r));
  return {ok ? r : Real{}, ok};
}

// Splits t into its integer part n (truncated toward zero, as the
// conversion to integer does) and t - n. The subtraction of n from t is
// exact for |t| below 64: n's bits lie above t's last place, so aligning
// drops none of them and the difference is t's fraction, normalised.
struct Split {
  int whole;
  Real fraction;
};

Split split(Real t) {
  using namespace real_detail;
  const int e = exponent_of(t);
  if (e <= 0) return {0, t};
  const std::uint32_t m = significand_of(t.bits());
  const int magnitude = static_cast<int>(m >> (24 - e));
  const int whole = t.is_negative() ? -magnitude : magnitude;
  const std::uint32_t rest = m & ((1u << (24 - e)) - 1u);
  if (rest == 0) return {whole, Real{}};
  const int shift = normalising_shift(rest);
  return {whole, pack(t.is_negative(), e - shift, rest << shift)};
}

}  // namespace

// e^x = 2^n (1 - 2z / d)^2 with t = x log2(e), n its integer part and
// z = (t - n) ln2 / 2; d = E2 / (z^2 + E1) + z + E3 is a continued fraction.
// For |x| below 32 (so |t| below 47) the first steps cannot fail.
RealResult real_exp(Real x) {
  if (x.is_zero()) return {kOne};
  const int e = real_detail::exponent_of(x);
  if (e < -24) return {kOne};
  if (e >= 6) return x.is_negative() ? RealResult{} : RealResult{Real{}, false};

  const Real t = Real::from_bits(real_detail::product_in_range(x.bits(), kLog2E.bits()));
  const Split n = split(t);
  const RealResult r = continued_fraction(multiply(n.fraction, kHalfLn2).value);
  if (!r.ok) return r;

  // Scale by 2^n in the exponent field; |x| < 32 keeps it in range.
  const auto field = static_cast<std::uint32_t>(real_detail::exponent_field(r.value) + n.whole);
  return {Real::from_bits((r.value.bits() & real_detail::kFractionMask) | (field & 0xFFu) << 23)};
}

}  // namespace korvel

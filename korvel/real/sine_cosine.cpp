#include <algorithm>

#include "korvel/real/elementary.h"
#include "korvel/real/elementary_constants.h"
#include "korvel/real/in_range_ops.h"
#include "korvel/real/working_form.h"

namespace korvel {
namespace {

using namespace elementary_constants;

// a >= b as the comparison decides it, for a positive b with a nonzero
// fraction and an exponent far from both ends: a - b can neither underflow
// nor cancel across an exponent step, so a zero or negative a is less and a
// positive a is less exactly when its magnitude is.
constexpr bool at_least(Real a, Real b) {
  return !a.is_zero() && !a.is_negative() &&
         real_detail::magnitude_key(a.bits()) >= real_detail::magnitude_key(b.bits());
}

using real_detail::Unpacked;

// With a >= 2pi the quotient a / 2pi lies from 1 to below 2^125, and no
// step of the reduction can leave the range.
constexpr Unpacked turns(Real a) {
  return real_detail::quotient_by<kTwoPi.bits()>(real_detail::unpacked(a.bits()));
}

// q < 32768 as the comparison decides: the neighbour of 2^15 with the
// significand 0xFFFFFF aligns up to it and compares equal.
constexpr bool below_two15(Unpacked q) {
  return q.exponent < 15 || (q.exponent == 15 && q.significand < 0xFFFFFF);
}

// a minus the integer part n of q = a / 2pi (1 to 32767, exact as a real)
// times 2pi.
Real minus_whole_turns(Real a, Unpacked q) {
  using namespace real_detail;
  constexpr Unpacked kTwoPiUnpacked = unpacked(kTwoPi.bits());
  const auto n = static_cast<std::uint32_t>(q.significand >> (24 - q.exponent));
  const int shift = normalising_shift(n);
  const Unpacked whole_turns = times({std::uint64_t{n} << shift, 24 - shift}, kTwoPiUnpacked);
  return add(a, Real::from_bits(kSignBit | packed_bits(whole_turns))).value;
}

// Large arguments lose a power-of-two multiple of 2pi (5 to 10 per cent
// of a) per round until the quotient q fits an integer; from about 1e11
// times 2pi on nothing of the angle is left.
[[gnu::noinline, gnu::cold]] Real reduce_large(Real a, Unpacked q) {
  using namespace real_detail;
  for (;;) {
    if (compare(Real::from_bits(packed_bits(q)), kLimit) != Order::kLess) return Real{};
    const std::uint32_t field = static_cast<std::uint32_t>(exponent_field(a) - 4);
    a = add(a, Real::from_bits(kSignBit | (field & 0xFFu) << 23 | (kTwoPi.bits() & kFractionMask)))
            .value;
    q = turns(a);
    if (below_two15(q)) return minus_whole_turns(a, q);
  }
}

// Brings a >= 0 into 0..2pi.
Real reduce(Real a) {
  // Below 2pi the quotient is below 1 and truncates to 0: nothing to take
  // away, and the division can be skipped.
  if (!at_least(a, kTwoPi)) return a;
  const Unpacked q = turns(a);
  return below_two15(q) ? minus_whole_turns(a, q) : reduce_large(a, q);
}

// The odd series S1 v + S3 v^3 + ... + S9 v^9 on an unpacked v from 2^-13
// to 1.0625 (the folded argument ends just above 1 at most), each power
// formed as (v * v) times the previous one: no step can underflow, and the
// terms' signs alternate with the coefficients' (S3 and S7 negative).
// Every sum after the first term S1 v keeps S1 v's exponent E or has one
// less, and every nonzero term lies below the sum it joins (checked for
// every v of the range). So the sum is held as an integer in units of
// 2^(E - 25), where 2m at E and m at E - 1 stand for the same value: a
// difference that drops to E - 1 needs no normalising shift, and a sum
// that carries back to E only drops its last bit. Each term is aligned to
// both exponents while the sum is still being formed, and the sum picks
// the one that applies.
class FixedScaleSum {
 public:
  explicit constexpr FixedScaleSum(Unpacked first)
      : top_(first.exponent), units_(first.significand << 1) {}

  constexpr void subtract(Unpacked term) {
    const Aligned t = aligned(term);
    units_ = real_detail::select_at_least(units_, kTopUnits, units_ - t.at_top, units_ - t.below);
  }

  constexpr void add(Unpacked term) {
    const Aligned t = aligned(term);
    const std::uint64_t below = units_ + t.below;
    units_ =
        real_detail::select_at_least(units_, kTopUnits, units_ + t.at_top, below & ~(below >> 24));
  }

  constexpr std::uint32_t packed() const {
    const auto at_top = static_cast<int>(units_ >> 24);
    return real_detail::packed_bits({units_ >> at_top, top_ - 1 + at_top});
  }

 private:
  static constexpr std::uint64_t kTopUnits = std::uint64_t{1} << 24;  // the sum has exponent E

  // The term's significand aligned to exponent E (in units of the sum, so
  // doubled) and to E - 1.
  struct Aligned {
    std::uint64_t at_top;
    std::uint64_t below;
  };
  constexpr Aligned aligned(Unpacked term) const {
    using real_detail::round_off_last_bit;
    const auto distance = static_cast<std::uint32_t>(top_ - 1 - term.exponent);
    const std::uint64_t half_units = (term.significand << 1) >> std::min(distance, 63u);
    return {round_off_last_bit(half_units >> 1) << 1, round_off_last_bit(half_units)};
  }

  int top_;
  std::uint64_t units_;
};

// Inline also now that the step-by-step fold calls it: a call would cost
// the common path its small frame.
[[gnu::always_inline]] inline std::uint32_t series_unpacked(Unpacked v) {
  using namespace real_detail;
  constexpr Unpacked kS1u = unpacked(kS1.bits());
  constexpr Unpacked kS3u = unpacked(kS3.bits());
  constexpr Unpacked kS5u = unpacked(kS5.bits());
  constexpr Unpacked kS7u = unpacked(kS7.bits());
  constexpr Unpacked kS9u = unpacked(kS9.bits());
  const Unpacked square = times(v, v);
  FixedScaleSum sum(normalised(times(kS1u, v)));
  Unpacked power = times(square, v);
  sum.subtract(times(kS3u, power));
  power = times(square, power);
  sum.add(times(kS5u, power));
  power = times(square, power);
  sum.subtract(times(kS7u, power));
  power = times(square, power);
  sum.add(times(kS9u, power));
  return sum.packed();
}

inline constexpr std::uint32_t kSeriesLow = 0x39800000;   // 2^-13
inline constexpr std::uint32_t kSeriesHigh = 0x40080000;  // 1.0625

// The same series for any v, each step a full operation outside the range
// of the unpacked form. The series is odd to the bit, so within it the
// unpacked form runs on |v| and takes v's sign.
Real series(Real v) {
  const std::uint32_t size = v.bits() & ~real_detail::kSignBit;
  if (size >= kSeriesLow && size <= kSeriesHigh)
    return Real::from_bits(series_unpacked(real_detail::unpacked(size)) |
                           (v.bits() & real_detail::kSignBit));
  const Real square = multiply(v, v).value;
  Real acc = multiply(kS1, v).value;
  Real power = v;
  for (const Real k : {kS3, kS5, kS7, kS9}) {
    power = multiply(square, power).value;
    acc = add(multiply(k, power).value, acc).value;
  }
  return acc;
}

// The fold and the series one full operation at a time, for a reduced
// argument r that may lie just outside 0..2pi or be zero: rare, and kept
// out of the way of the common path.
[[gnu::noinline, gnu::cold]] Real folded_sine_in_steps(Real r, bool negative) {
  if (at_least(r, kPi)) {
    r = add(r, kPi.negated()).value;
    negative = !negative;
  }
  if (at_least(r, kHalfPi)) r = subtract(kPi, r).value;
  const Real acc = series(divide_by<kHalfPi.bits()>(r).value);
  // A zero result of a negative sine becomes the tiny negative 0x80000000.
  return negative ? acc.negated() : acc;
}

// The folded argument divided by pi/2, for a from 0 to 2pi, and whether the
// fold inverts the sign. From pi/2 on, every step of the fold is exact on
// the grid of 2^-22 (the units of PI's last place) once a is rounded to it
// as the subtraction from PI aligns it: a - PI and PI - (a - PI) lose
// nothing, so the folded value is PI - a, a - PI or 2 PI - a in those units.
struct Folded {
  Unpacked quotient;
  bool inverts;
  bool zero;
};

Folded fold_and_divide(Real a) {
  using namespace real_detail;
  constexpr std::uint64_t kPiUnits = significand_of(kPi.bits());
  constexpr std::uint64_t kHalfPiSignificand = significand_of(kHalfPi.bits());
  Unpacked r = unpacked(a.bits());
  const bool inverts = at_least(a, kPi);
  if (at_least(a, kHalfPi)) {
    // a from pi/2 to 2pi has the exponent 1, 2 or 3.
    const std::uint64_t units = round_off_last_bit(r.significand << (r.exponent - 1));
    const std::uint64_t beyond_pi = units - kPiUnits;
    const std::uint64_t folded = !inverts                              ? kPiUnits - units
                                 : 2 * beyond_pi >= kHalfPiSignificand ? 2 * kPiUnits - units
                                                                       : beyond_pi;
    if (folded == 0) return {{}, inverts, true};
    const int shift = normalising_shift(static_cast<std::uint32_t>(folded));
    r = {folded << shift, 2 - shift};
  }
  return {quotient_by<kHalfPi.bits()>(r), inverts, false};
}

// Below 2^-13 the series takes the step-by-step path.
inline constexpr int kLowestSeriesExponent = -12;

// Steps shared by the sine and the cosine once |x| (shifted by pi/2 for the
// cosine) is known. Inner failures are ignored: the sine always has a value.
Real folded_sine(Real a, bool negative) {
  const Real r = reduce(a);
  if (!r.is_zero() && !r.is_negative() && !at_least(r, kTwoPi)) {
    const Folded f = fold_and_divide(r);
    if (!f.zero && f.quotient.exponent >= kLowestSeriesExponent) {
      const std::uint32_t sign = negative != f.inverts ? real_detail::kSignBit : 0u;
      return Real::from_bits(series_unpacked(f.quotient) | sign);
    }
  }
  return folded_sine_in_steps(r, negative);
}

Real magnitude(Real x) {
  return Real::from_bits(x.bits() & ~real_detail::kSignBit);
}

}  // namespace

RealResult real_sin(Real x) {
  return {folded_sine(magnitude(x), x.is_negative())};
}

RealResult real_cos(Real x) {
  const RealResult shifted = add(magnitude(x), kHalfPi);
  if (!shifted.ok) return {Real{}, false};
  return {folded_sine(shifted.value, false)};
}

}  // namespace korvel

#pragma once

#include <cstdint>

#include "korvel/model/record.h"
#include "korvel/real/elementary.h"
#include "korvel/real/real.h"
#include "korvel/sim/block_routine.h"
#include "korvel/sim/run_state.h"
#include "korvel/text/text_io.h"

namespace korvel::sim {

// Constants the routines use, as stored bit patterns.
namespace block_constants {
using real_constants::kHalf;
using real_constants::kOne;
using real_constants::kTwo;
using real_constants::kZero;
inline constexpr Real kThree = Real::from_bits(0x40C00000);
}  // namespace block_constants

// A chain of real operations with one failure flag: after the first failure
// every later operation is skipped and yields 0, so a division behind a failed
// step can print no message of its own. Write one operation per statement
// where two operands are themselves computed, so the order stays fixed.
class Arith {
 public:
  explicit Arith(TextIo& text) : text_(text) {}

  bool ok() const { return ok_; }

  Real add(Real a, Real b) { return ok_ ? take(korvel::add(a, b)) : Real{}; }
  Real subtract(Real a, Real b) { return ok_ ? take(korvel::subtract(a, b)) : Real{}; }
  Real multiply(Real a, Real b) { return ok_ ? take(korvel::multiply(a, b)) : Real{}; }
  Real divide(Real a, Real b) {
    if (!ok_) return Real{};
    DivisionResult r = korvel::divide(a, b);
    if (r.note == DivisionNote::kZeroDivide) text_.message(kZeroDivideMessage);
    if (r.note == DivisionNote::kOverflow) text_.message(kOverflowMessage);
    ok_ = r.ok;
    return r.value;
  }
  // x / n for a whole n; a division by 1 gives every value whose exponent
  // field is not all ones unchanged, so it is skipped for those.
  Real divide_by_whole(Real x, std::int16_t n) {
    if (n == 1 && ok_ && (x.bits() & kExponentField) != kExponentField) return x;
    return divide(x, from_integer(n));
  }
  Real sqrt(Real x) { return ok_ ? take(real_sqrt(x)) : Real{}; }
  Real sin(Real x) { return ok_ ? take(real_sin(x)) : Real{}; }
  Real cos(Real x) { return ok_ ? take(real_cos(x)) : Real{}; }
  Real exp(Real x) { return ok_ ? take(real_exp(x)) : Real{}; }
  Real log(Real x) { return ok_ ? take(real_log(x)) : Real{}; }

  // Conversion to a 16-bit integer, truncated toward zero.
  std::int16_t to_int(Real x) {
    if (!ok_) return 0;
    IntResult r = to_integer(x);
    ok_ = r.ok;
    return r.value;
  }
  // x + 0.5 truncated through the 16-bit conversion.
  std::int16_t rounded(Real x) { return to_int(add(x, block_constants::kHalf)); }

  void fail() { ok_ = false; }

 private:
  Real take(RealResult r) {
    ok_ = r.ok;
    return r.value;
  }

  static constexpr std::uint32_t kExponentField = 0x7F800000;

  TextIo& text_;
  bool ok_ = true;
};

// Comparison helpers over the comparison of the arithmetic.
inline bool greater(Real a, Real b) {
  return compare(a, b) == Order::kGreater;
}
inline bool less(Real a, Real b) {
  return compare(a, b) == Order::kLess;
}
// Comparing with zero subtracts nothing, so "greater than zero" is exactly a
// nonzero pattern with the sign clear.
inline bool is_positive(Real a) {
  return !a.is_zero() && !a.is_negative();
}

// The limiter: the upper limit is tested first, so with lower above upper an
// input above upper still gives upper.
inline Real limited(Real x, Real lower, Real upper) {
  return greater(x, upper) ? upper : less(x, lower) ? lower : x;
}

// `value` with its sign inverted when `x` is negative; zero stays the zero pattern.
inline Real negated_if_negative(Real value, Real x) {
  return x.is_negative() && !value.is_zero() ? value.negated() : value;
}
inline Real absolute(Real x) {
  return Real::from_bits(x.bits() & 0x7FFFFFFFu);
}

// The first 16-bit word (sign, exponent, top of the fraction) as a signed integer.
inline std::int16_t first_word(Real x) {
  return static_cast<std::int16_t>(x.bits() >> 16);
}

// Stores `y` as the output when the chain succeeded.
[[nodiscard]] inline bool finish(BlockCall& call, Arith& a, Real y) {
  if (!a.ok()) return false;
  call.block.set_output(y);
  return true;
}

}  // namespace korvel::sim

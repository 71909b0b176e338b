#pragma once

#include <cstdint>

namespace korvel {

// The 32-bit software floating-point number of every model and run:
// IEEE single layout with exponent bias 128, zero only as all bits clear,
// no infinities, no gradual underflow. 1.0 is 0x40000000.
class Real {
 public:
  constexpr Real() = default;
  static constexpr Real from_bits(std::uint32_t bits) { return Real(bits); }
  constexpr std::uint32_t bits() const { return bits_; }
  constexpr bool is_zero() const { return bits_ == 0; }
  constexpr bool is_negative() const { return (bits_ & 0x80000000u) != 0; }
  constexpr Real negated() const { return Real(bits_ ^ 0x80000000u); }
  friend constexpr bool operator==(Real a, Real b) { return a.bits_ == b.bits_; }

 private:
  constexpr explicit Real(std::uint32_t bits) : bits_(bits) {}
  std::uint32_t bits_ = 0;
};

// Result of an operation: the value (0 on failure) and whether it succeeded.
struct RealResult {
  Real value;
  bool ok = true;
};

// The division reports which of its own console messages is due.
enum class DivisionNote : std::uint8_t { kNone, kZeroDivide, kOverflow };
struct DivisionResult {
  Real value;
  bool ok = true;
  DivisionNote note = DivisionNote::kNone;
};
inline constexpr const char* kZeroDivideMessage = "\r\nZERO DIVIDE";
inline constexpr const char* kOverflowMessage = "\r\nOVERFLOW";

enum class Order : std::int8_t { kLess = -1, kEqual = 0, kGreater = 1 };

struct IntResult {
  std::int16_t value = 0;
  bool ok = true;
};

// The basic operations are defined inline (in the headers included at the
// end of this file) because the run loop is made of them.
inline RealResult add(Real a, Real b);
inline RealResult subtract(Real a, Real b);
inline RealResult multiply(Real a, Real b);
inline DivisionResult divide(Real a, Real b);
inline Order compare(Real a, Real b);
inline IntResult to_integer(Real a);
inline Real from_integer(std::int16_t n);

// Stored layout: high word first, each word low byte first.
inline Real load_real(const std::uint8_t* p);
inline void store_real(std::uint8_t* p, Real r);

namespace real_constants {
inline constexpr Real kZero = Real::from_bits(0);
inline constexpr Real kHalf = Real::from_bits(0x3F800000);
inline constexpr Real kOne = Real::from_bits(0x40000000);
inline constexpr Real kTwo = Real::from_bits(0x40800000);
inline constexpr Real kTen = Real::from_bits(0x41A00000);
inline constexpr Real kTenth = Real::from_bits(0x3E4CCCCD);
}  // namespace real_constants

}  // namespace korvel

#include "korvel/real/real_add.h"       // IWYU pragma: export
#include "korvel/real/real_bytes.h"     // IWYU pragma: export
#include "korvel/real/real_compare.h"   // IWYU pragma: export
#include "korvel/real/real_divide.h"    // IWYU pragma: export
#include "korvel/real/real_integer.h"   // IWYU pragma: export
#include "korvel/real/real_multiply.h"  // IWYU pragma: export

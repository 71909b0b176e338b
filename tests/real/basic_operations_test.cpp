/*
 * Checks Real arithmetic against hand-worked 32-bit patterns passed through bits(), comparing the
 * result's bits, its ok flag and, for division, its DivisionNote. In every failing case listed the
 * expected bits are 0, while underflow gives 0 with ok true. The last two tests sweep every
 * int16_t value and a sample of operands from the support header, stopping at the first mismatch
 * through ASSERT.
 */
#include <gtest/gtest.h>

#include <array>

#include "korvel/real/real.h"
#include "real_test_support.h"

namespace korvel {
namespace {

using testing::bits;
using testing::hex;

using testing::pattern;

// Raw patterns as bits() takes them; the cases mix these with pattern() applied to double
// literals.
constexpr std::uint32_t kOne = 0x40000000;
constexpr std::uint32_t kTwo = 0x40800000;
constexpr std::uint32_t kThree = 0x40C00000;
constexpr std::uint32_t kSeven = 0x41600000;
constexpr std::uint32_t kTen = 0x41A00000;
constexpr std::uint32_t kTenth = 0x3E4CCCCD;
constexpr std::uint32_t kAlmostOne = 0x3FFFFFFF;  // 1 - 2^-24
constexpr std::uint32_t kMax = 0x7F7FFFFF;        // just under 2^127
constexpr std::uint32_t kTiniest = 0x7F800000;    // 2^-129, e = -128

// Expected result bits and ok flag for one binary operation.
struct Case {
  std::uint32_t a;
  std::uint32_t b;
  std::uint32_t result;
  bool ok;
};

// Prints both operands and the expected result in hex, marking expected failures, so a failed
// EXPECT names its case.
std::string describe(const char* op, const Case& c) {
  return hex(bits(c.a)) + " " + op + " " + hex(bits(c.b)) + " -> " + hex(bits(c.result)) +
         (c.ok ? "" : " (fails)");
}

TEST(RealAdd, WorkedExamples) {
  // Zero is the pattern 0 on either side, and x + -x gives 0 with ok true. Only the sum past the
  // top exponent fails.
  const Case cases[] = {
      {pattern(1.5), pattern(-2.5), pattern(-1.0), true},
      {kOne, 0x00000000, kOne, true},
      {0x00000000, kTen, kTen, true},
      {kOne, pattern(1e-9), kOne, true},
      {kOne, pattern(0.5), pattern(1.5), true},
      {kMax, kMax, 0, false},                       // sum past the top exponent
      {kMax, 0xFF7FFFFF, 0, true},                  // x + -x
      {0x7F800001, 0xFF800000, 0, true},            // the difference underflows
      {kOne, pattern(-0.75), pattern(0.25), true},  // normalised after cancelling
      {kOne, kAlmostOne | 0x80000000, 0, true},     // aligned significands cancel
      {kTen, kTenth, 0x41A1999A, true},             // 0.1 aligned with rounding
  };
  for (const Case& c : cases) {
    const RealResult r = add(bits(c.a), bits(c.b));
    EXPECT_EQ(r.value.bits(), c.result) << describe("+", c) << " got " << hex(r.value);
    EXPECT_EQ(r.ok, c.ok) << describe("+", c);
  }
}

TEST(RealAdd, AlignmentRoundsOnLastShiftedOutBitAndReachesAllPlaces) {
  // 2^23 + 1 units shifted one place: the dropped 1 is added back.
  EXPECT_EQ(add(bits(0x40000001), bits(0x40800000)).value.bits(), 0x40C00001u);
  // A much smaller operand ends as the significand 1 (24 places) or 0.
  EXPECT_EQ(add(bits(0x4C000000), bits(0x40000000)).value.bits(), 0x4C000001u);
  // One more place of difference drops the small operand entirely, so the result keeps the larger
  // operand's bits unchanged.
  EXPECT_EQ(add(bits(0x4C800000), bits(0x40000000)).value.bits(), 0x4C800000u);
  // 255 places between e = 127 and e = -128: the small one vanishes.
  EXPECT_EQ(add(bits(kMax), bits(kTiniest)).value.bits(), kMax);
  // Operand order does not matter: the smaller exponent is aligned to the larger whichever side it
  // is on.
  EXPECT_EQ(add(bits(kTiniest), bits(kMax)).value.bits(), kMax);
}

TEST(RealAdd, EqualAlignedSignificandsOfOppositeSignsCancel) {
  // (2^24 - 1) units at e = 1 against 2^23 units at e = 2: the aligned
  // significands are equal, so the tiny true difference is lost.
  EXPECT_EQ(add(bits(0x407FFFFF), bits(0xC0800000)).value.bits(), 0u);
}

// 0 - kOne gives 0xC0000000, kOne with its top bit set. 0x80000000 - 0x80000000 gives plain 0, and
// kMax minus 0xFF7FFFFF, kMax with its top bit set, overflows and fails.
TEST(RealSubtract, WorkedExamples) {
  const Case cases[] = {
      {kOne, kOne, 0x00000000, true},       {kOne, 0x00000000, kOne, true},
      {0x00000000, kOne, 0xC0000000, true}, {kThree, kOne, kTwo, true},
      {kMax, 0xFF7FFFFF, 0, false},         {0x80000000, 0x80000000, 0x00000000, true},
  };
  for (const Case& c : cases) {
    const RealResult r = subtract(bits(c.a), bits(c.b));
    EXPECT_EQ(r.value.bits(), c.result) << describe("-", c) << " got " << hex(r.value);
    EXPECT_EQ(r.ok, c.ok) << describe("-", c);
  }
}

// Overflow from the exponents alone is refused early, so kMax * kOne fails while 0x7E800000 * kOne
// survives. Zero on either side gives 0 with ok true, even against kMax.
TEST(RealMultiply, WorkedExamples) {
  const Case cases[] = {
      {kTen, kTenth, kOne, true},
      {kThree, kSeven, 0x42280000, true},  // 21.0
      {pattern(0x1p-64), pattern(0x1p-65), kTiniest, true},
      {pattern(0x1p-64), pattern(0x1p-66), 0x00000000, true},  // underflow, no failure
      {0x5F800000, 0x5F800000, 0, false},                      // 2^63 * 2^63 fails early
      {kMax, kOne, 0, false},                                  // top exponent plus one fails early
      {0x7E800000, kOne, 0x7E800000, true},                    // one below the top survives
      {0, kMax, 0, true},
      {kMax, 0, 0, true},
      {0xC0000000, kThree, 0xC0C00000, true},
      {kAlmostOne, kAlmostOne, 0x3FFFFFFE, true},  // rounded on the first dropped bit
      {pattern(1.0 + 0x1p-23), pattern(1.5), 0x40400002, true},
  };
  for (const Case& c : cases) {
    const RealResult r = multiply(bits(c.a), bits(c.b));
    EXPECT_EQ(r.value.bits(), c.result) << describe("*", c) << " got " << hex(r.value);
    EXPECT_EQ(r.ok, c.ok) << describe("*", c);
  }
}

// Notes only some failures: a nonzero dividend over 0 gives kZeroDivide and rounding past the top
// gives kOverflow, but an overflow of the exponents alone fails with kNone.
struct DivideCase {
  std::uint32_t a;
  std::uint32_t b;
  std::uint32_t result;
  bool ok;
  DivisionNote note;
};

TEST(RealDivide, WorkedExamples) {
  using enum DivisionNote;
  // 0 / 0 gives 0 with ok true and no note, unlike a nonzero dividend over 0.
  const DivideCase cases[] = {
      {kOne, kThree, 0x3F2AAAAA, true, kNone},    // truncated: dividend's significand smaller
      {kSeven, kThree, 0x40955555, true, kNone},  // 25 bits, last one rounds down
      {pattern(13.0), kThree, 0x410AAAAB, true, kNone},  // rounds up on the last bit
      {0, 0, 0, true, kNone},
      {0, kThree, 0, true, kNone},
      {0x40A00000, 0, 0, false, kZeroDivide},
      {0x7F7FFFFF, pattern(0.5), 0, false, kOverflow},  // rounds past the top exponent
      {0x7F7FFFFF, pattern(0.25), 0, false, kNone},     // exponents alone overflow
      {0x7F7FFFFF, kOne, 0x7F7FFFFF, true, kNone},
      {0x00800000, 0x7F7FFFFF, 0, true, kNone},       // underflow
      {0x00800000, kThree, 0x7FAAAAAA, true, kNone},  // reaches e = -128
      {0xC1200000, kTwo, 0xC0A00000, true, kNone},
  };
  for (const DivideCase& c : cases) {
    const DivisionResult r = divide(bits(c.a), bits(c.b));
    const std::string what = hex(bits(c.a)) + " / " + hex(bits(c.b));
    EXPECT_EQ(r.value.bits(), c.result) << what << " got " << hex(r.value);
    EXPECT_EQ(r.ok, c.ok) << what;
    EXPECT_EQ(r.note, c.note) << what;
  }
}

TEST(RealDivide, UnderflowIsDecidedBeforeTheFinalExponentStep) {
  // e = -127 - 2 = -129 is below range, although m_a >= m_b would raise it
  // to -128.
  const DivisionResult r = divide(bits(0x007FFFFF), bits(kTwo));
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.value.bits(), 0u);
}

// Orders follow the difference a - b. Where it overflows, the signs still decide, and where it
// underflows or cancels to 0, the operands count as equal.
TEST(RealCompare, WorkedExamples) {
  struct CompareCase {
    std::uint32_t a;
    std::uint32_t b;
    Order order;
  };
  using enum Order;
  const CompareCase cases[] = {
      {kTwo, kOne, kGreater},
      {kOne, kOne, kEqual},
      {kOne, kTwo, kLess},
      {pattern(1e38), pattern(-1e38), kGreater},  // the difference overflows
      {pattern(-1e38), pattern(1e38), kLess},
      {0, 0, kEqual},
      {0, kOne, kLess},
      {0xC0000000, 0, kLess},
      {0x80000000, 0x80000000, kEqual},
      {0, 0x80000000, kEqual},  // 0 - (-2^-128) is not representable
      {0x80000000, 0, kLess},
      {0x7F800001, 0x7F800000, kEqual},  // the difference underflows
      {kAlmostOne, kOne, kEqual},        // aligned significands cancel
  };
  for (const CompareCase& c : cases) {
    EXPECT_EQ(compare(bits(c.a), bits(c.b)), c.order) << hex(bits(c.a)) << " vs " << hex(bits(c.b));
  }
}

// Truncates toward zero, e.g. -1.5 gives -1 and -32768.9 gives -32768. Values outside
// -32768..32767 fail with value 0, and the zero patterns, including e = -128, give 0 with ok true.
TEST(RealToInteger, WorkedExamples) {
  struct IntCase {
    std::uint32_t a;
    std::int16_t value;
    bool ok;
  };
  const IntCase cases[] = {
      {pattern(-1.5), -1, true},
      {pattern(0.99), 0, true},
      {pattern(32767.9), 32767, true},
      {pattern(32768.0), 0, false},
      {pattern(-32768.0), -32768, true},
      {pattern(-32768.9), -32768, true},
      {pattern(-32769.0), 0, false},
      {pattern(65536.0), 0, false},
      {0x00000000, 0, true},
      {0x80000000, 0, true},
      {0x7F800000, 0, true},  // e = -128
      {0x7F7FFFFF, 0, false},
      {kTen, 10, true},
  };
  for (const IntCase& c : cases) {
    const IntResult r = to_integer(bits(c.a));
    EXPECT_EQ(r.value, c.value) << hex(bits(c.a));
    EXPECT_EQ(r.ok, c.ok) << hex(bits(c.a));
  }
}

TEST(RealFromInteger, EveryIntegerConvertsExactlyAndBack) {
  EXPECT_EQ(from_integer(0).bits(), 0u);
  EXPECT_EQ(from_integer(1).bits(), kOne);
  EXPECT_EQ(from_integer(10).bits(), kTen);
  EXPECT_EQ(from_integer(-32768).bits(), 0xC7800000u);
  // ASSERT stops at the first wrong integer, so a broken conversion reports one value rather than
  // thousands.
  for (int n = -32768; n <= 32767; ++n) {
    const Real r = from_integer(static_cast<std::int16_t>(n));
    ASSERT_EQ(testing::value_of(r), n) << hex(r);
    const IntResult back = to_integer(r);
    ASSERT_TRUE(back.ok) << n;
    ASSERT_EQ(back.value, n);
  }
}

TEST(RealBytes, StoredLayoutIsHighWordFirstLowByteFirst) {
  struct StoredCase {
    std::uint32_t bits;
    std::array<std::uint8_t, 4> stored;
  };
  // Each 16-bit half is stored low byte first, the high half first: 0x12345678 becomes 34 12 78
  // 56, and kTen's 0x41A00000 becomes A0 41 00 00.
  const StoredCase cases[] = {
      {kTen, {0xA0, 0x41, 0x00, 0x00}},
      {0xC0000000, {0x00, 0xC0, 0x00, 0x00}},
      {0x12345678, {0x34, 0x12, 0x78, 0x56}},
  };
  for (const StoredCase& c : cases) {
    std::array<std::uint8_t, 4> stored{};
    store_real(stored.data(), bits(c.bits));
    EXPECT_EQ(stored, c.stored) << hex(bits(c.bits));
    EXPECT_EQ(load_real(c.stored.data()), bits(c.bits)) << hex(bits(c.bits));
  }
  // Every sampled operand must load back unchanged after storing.
  for (const Real r : testing::operand_sample(2000)) {
    std::array<std::uint8_t, 4> stored{};
    store_real(stored.data(), r);
    ASSERT_EQ(load_real(stored.data()), r) << hex(r);
  }
}

}  // namespace
}  // namespace korvel

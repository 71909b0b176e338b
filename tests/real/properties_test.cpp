#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "korvel/real/real.h"
#include "korvel/text/number_entry.h"
#include "korvel/text/number_text.h"
#include "real_test_support.h"

namespace korvel {
namespace {

using testing::bits;
using testing::hex;
using testing::value_of;

// Operand pairs: every special pattern against a sample, plus random pairs
// whose exponents lie close together, where the roundings happen.
std::vector<std::pair<Real, Real>> operand_pairs() {
  std::vector<std::pair<Real, Real>> pairs;
  const std::vector<Real> sample = testing::operand_sample(400, 1);
  for (const Real a : testing::special_patterns()) {
    for (const Real b : sample) pairs.emplace_back(a, b);
  }
  // Neighbours across an exponent step (fractions 0 and 0x7FFFFF), where
  // aligning rounds the smaller up to the larger, in every sign and order.
  for (std::uint32_t field = 1; field < 256; field += 6) {
    const std::uint32_t power = field << 23;
    const std::uint32_t below = ((field - 1) << 23) | 0x7FFFFFu;
    for (const std::uint32_t sign : {0u, 0x80000000u}) {
      pairs.emplace_back(bits(power | sign), bits(below | sign));
      pairs.emplace_back(bits(below | sign), bits(power | sign));
      pairs.emplace_back(bits(power | sign), bits(below ^ 0x80000000u ^ sign));
    }
  }
  std::mt19937 gen(77);
  for (int i = 0; i < 200000; ++i) {
    const auto a = static_cast<std::uint32_t>(gen());
    const int shift = static_cast<int>(gen() % 61) - 30;
    const std::uint32_t field = ((a >> 23) + static_cast<std::uint32_t>(shift)) & 0xFFu;
    const std::uint32_t b = (static_cast<std::uint32_t>(gen()) & 0x807FFFFFu) | field << 23;
    pairs.emplace_back(bits(a), bits(b));
  }
  return pairs;
}

const std::vector<std::pair<Real, Real>>& pairs() {
  static const std::vector<std::pair<Real, Real>> all = operand_pairs();
  return all;
}

// The operations as written out step by step: alignment one place at a
// time, normalisation by single shifts, restoring division one quotient
// bit per step. The fast forms must agree to the bit.
struct Slow {
  bool zero;
  bool negative;
  int e;
  std::int64_t m;
};

Slow slow_unpack(Real r) {
  if (r.is_zero()) return {true, false, 0, 0};
  const std::uint32_t b = r.bits();
  const int field = static_cast<int>((b >> 23) & 0xFF);
  return {false, (b >> 31) != 0, field == 255 ? -128 : field - 127,
          static_cast<std::int64_t>((b & 0x7FFFFF) | 0x800000)};
}

Real slow_pack(bool negative, int e, std::int64_t m) {
  return bits((negative ? 0x80000000u : 0u) | static_cast<std::uint32_t>((e + 127) & 0xFF) << 23 |
              static_cast<std::uint32_t>(m & 0x7FFFFF));
}

RealResult slow_add(Real a, Real b) {
  if (b.is_zero()) return {a};
  if (a.is_zero()) return {b};
  Slow x = slow_unpack(a);
  Slow y = slow_unpack(b);
  for (Slow* small : {&x, &y}) {
    Slow* large = small == &x ? &y : &x;
    if (small->e < large->e) {
      std::int64_t last = 0;
      for (int i = small->e; i < large->e; ++i) {
        last = small->m & 1;
        small->m >>= 1;
      }
      small->m += last;
      small->e = large->e;
    }
  }
  int e = x.e;
  if (x.negative == y.negative) {
    std::int64_t m = x.m + y.m;
    if (m >= (1 << 24)) {
      m >>= 1;
      if (++e > 127) return {Real{}, false};
    }
    return {slow_pack(x.negative, e, m)};
  }
  if (x.m == y.m) return {Real{}};
  const bool negative = x.m > y.m ? x.negative : y.negative;
  std::int64_t m = std::abs(x.m - y.m);
  while ((m & 0x800000) == 0) {
    m <<= 1;
    if (--e < -128) return {Real{}};
  }
  return {slow_pack(negative, e, m)};
}

RealResult slow_multiply(Real a, Real b) {
  if (a.is_zero() || b.is_zero()) return {Real{}};
  const Slow x = slow_unpack(a);
  const Slow y = slow_unpack(b);
  int e = x.e + y.e;
  if (e < -128) return {Real{}};
  if (e > 127) return {Real{}, false};
  std::int64_t q = (x.m * y.m + 0x8000) >> 16;
  if ((q & 0x80000000) == 0) {
    q <<= 1;
    if (--e < -128) return {Real{}};
  }
  std::int64_t m = q >> 8;
  if (q & 0x80) ++m;
  if (m == (1 << 24)) {
    m = 1 << 23;
    if (++e > 127) return {Real{}, false};
  }
  return {slow_pack(x.negative != y.negative, e, m)};
}

DivisionResult slow_divide(Real a, Real b) {
  if (a.is_zero()) return {};
  if (b.is_zero()) return {Real{}, false, DivisionNote::kZeroDivide};
  const Slow x = slow_unpack(a);
  const Slow y = slow_unpack(b);
  int e = x.e - y.e;
  if (e < -128) return {};
  if (e > 127) return {Real{}, false};
  std::int64_t remainder = x.m;
  std::int64_t q = 0;
  for (int step = 0; step < 25; ++step) {
    q <<= 1;
    if (remainder >= y.m) {
      remainder -= y.m;
      q |= 1;
    }
    remainder <<= 1;
  }
  std::int64_t m = q;
  if (q >= (1 << 24)) {
    m = (q >> 1) + (q & 1);
    if (++e > 127) return {Real{}, false, DivisionNote::kOverflow};
  }
  return {slow_pack(x.negative != y.negative, e, m)};
}

std::string pair_text(Real a, Real b) {
  return hex(a) + ", " + hex(b);
}

template <typename Result>
::testing::AssertionResult same_result(const char* op, Real a, Real b, const Result& fast,
                                       const Result& slow) {
  if (fast.value == slow.value && fast.ok == slow.ok) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << op << " " << pair_text(a, b) << " got " << hex(fast.value)
                                       << (fast.ok ? "" : " (fails)") << " expected "
                                       << hex(slow.value) << (slow.ok ? "" : " (fails)");
}

TEST(RealProperties, FastOperationsMatchTheStepByStepForms) {
  for (const auto& [a, b] : pairs()) {
    ASSERT_TRUE(same_result("add", a, b, add(a, b), slow_add(a, b)));
    ASSERT_TRUE(same_result("multiply", a, b, multiply(a, b), slow_multiply(a, b)));
    const DivisionResult quotient = divide(a, b);
    ASSERT_TRUE(same_result("divide", a, b, quotient, slow_divide(a, b)));
    ASSERT_EQ(quotient.note, slow_divide(a, b).note) << "divide " << pair_text(a, b);
  }
}

TEST(RealProperties, AdditionAndMultiplicationCommute) {
  for (const auto& [a, b] : pairs()) {
    const RealResult ab = add(a, b);
    const RealResult ba = add(b, a);
    ASSERT_EQ(ab.value, ba.value) << pair_text(a, b);
    ASSERT_EQ(ab.ok, ba.ok) << pair_text(a, b);
    const RealResult pab = multiply(a, b);
    const RealResult pba = multiply(b, a);
    ASSERT_EQ(pab.value, pba.value) << pair_text(a, b);
    ASSERT_EQ(pab.ok, pba.ok) << pair_text(a, b);
  }
}

TEST(RealProperties, IdentitiesOfZeroAndOne) {
  for (const Real x : testing::operand_sample(100000, 5)) {
    ASSERT_EQ(add(x, Real{}).value, x) << hex(x);
    ASSERT_EQ(add(Real{}, x).value, x) << hex(x);
    ASSERT_EQ(subtract(x, Real{}).value, x) << hex(x);
    const RealResult difference = subtract(x, x);
    ASSERT_TRUE(difference.ok) << hex(x);
    ASSERT_TRUE(difference.value.is_zero()) << hex(x) << " - itself = " << hex(difference.value);
    ASSERT_EQ(compare(x, x), Order::kEqual) << hex(x);

    // The early overflow test of the product fails x * 1.0 at the top
    // exponent (field 254).
    const RealResult once = multiply(x, real_constants::kOne);
    const bool top = real_detail::exponent_field(x) == 254;
    ASSERT_EQ(once.ok, !top || x.is_zero()) << hex(x);
    if (once.ok) {
      ASSERT_EQ(once.value, x) << hex(x);
    }
  }
}

TEST(RealProperties, ComparisonAgreesWithSubtraction) {
  for (const auto& [a, b] : pairs()) {
    const RealResult d = subtract(a, b);
    Order expected = Order::kEqual;
    if (!d.ok) {
      expected = a.is_negative() ? Order::kLess : Order::kGreater;
    } else if (!d.value.is_zero()) {
      expected = d.value.is_negative() ? Order::kLess : Order::kGreater;
    }
    ASSERT_EQ(compare(a, b), expected) << pair_text(a, b) << " difference " << hex(d.value);
  }
}

// Units of a real text, as powers of ten: of its sixth significant digit
// (the last one the display rounds to; a seventh is padding), of the last
// digit the reader keeps (at most seven, leading zeros included), and the
// number of factors 10.0 or 0.1 the reader applies.
struct TextUnits {
  double significant = 1.0;
  double kept = 1.0;
  int factors = 0;
};

TextUnits text_units(const std::string& text) {
  const std::size_t e_at = text.find('E');
  const int power = e_at == std::string::npos ? 0 : std::atoi(text.c_str() + e_at + 1);
  const std::string mantissa = text.substr(0, e_at);
  const std::size_t point = mantissa.find('.');
  int before_point = 0;
  for (std::size_t i = 0; i < point; ++i) before_point += mantissa[i] >= '0' && mantissa[i] <= '9';

  TextUnits units;
  int digits = 0;
  int significant = 0;
  int place = before_point - 1;
  for (const char c : mantissa) {
    if (c < '0' || c > '9') continue;
    if (significant > 0 || c != '0') ++significant;
    if (significant <= 6 && significant > 0) units.significant = std::pow(10.0, place + power);
    if (++digits <= 7) {
      units.kept = std::pow(10.0, place + power);
      units.factors = std::abs(place + power);
    }
    --place;
  }
  return units;
}

TEST(RealProperties, RealTextReadsBackAsTheValueRoundedToTheDigitsShown) {
  std::mt19937 gen(3);
  std::uniform_real_distribution<double> decades(-36.0, 37.0);
  std::vector<Real> values = {bits(0x40000000), bits(0x3FFFFFFF), bits(0x447A0000)};
  for (int i = 0; i < 50000; ++i) {
    const double v = std::pow(10.0, decades(gen)) * (gen() % 2 ? 1.0 : -1.0);
    values.push_back(bits(testing::pattern(static_cast<float>(v))));
  }
  for (const Real v : values) {
    const std::string text(view(real_text(v)));
    const auto back = read_real(text + "\r", 0);
    ASSERT_TRUE(back) << hex(v) << " |" << text << "|";
    // Rounding to six significant digits, cutting to those shown and the
    // reader's dropping of digits past the seventh; each factor of ten in
    // the display's and the reader's scaling adds at most half a unit in
    // the last place and the error of the stored 0.1.
    const TextUnits units = text_units(text);
    const double magnitude = std::abs(value_of(v));
    const double bound =
        1.5 * units.significant + units.kept + magnitude * 8e-8 * (units.factors + 12);
    ASSERT_LE(std::abs(value_of(back->value) - value_of(v)), bound)
        << hex(v) << " |" << text << "| read back as " << hex(back->value);
  }
}

}  // namespace
}  // namespace korvel

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "elementary_reference.h"
#include "korvel/real/elementary.h"
#include "korvel/text/number_text.h"
#include "real_test_support.h"

namespace korvel {
namespace {

using testing::bits;
using testing::hex;
using testing::pattern;
using testing::value_of;

constexpr std::uint32_t kNearestPi = 0x40C90FDB;
constexpr std::uint32_t kStoredPi = 0x40C90FDE;

struct Expectation {
  const char* name;
  std::function<RealResult(Real)> f;
  std::uint32_t x;
  bool ok;
  const char* text;  // the real text of the result
};

TEST(Elementary, WorkedExamples) {
  const Expectation cases[] = {
      {"sin", real_sin, 0, true, "   0.0000     "},
      {"sin", real_sin, kNearestPi, true, " 715.250E-09  "},
      {"sin", real_sin, kStoredPi, true, "  -2.938E-39  "},
      {"sin", real_sin, pattern(1.0), true, "   0.8414650  "},
      {"sin", real_sin, pattern(-1.0), true, "  -0.8414650  "},
      {"cos", real_cos, 0, true, "   0.9999910  "},  // 0.99999148: the sum of S1..S9
      {"sin", real_sin, pattern(1e12), true, "   0.0000     "},
      {"cos", real_cos, pattern(1e12), true, "   0.0000     "},
      {"cos", real_cos, 0x7F7FFFFF, true, "   0.0000     "},  // pi/2 is shifted out
      {"log", real_log, pattern(1.0), true, "-685.453E-09  "},
      {"log", real_log, pattern(2.0), true, "   0.6931460  "},
      {"log", real_log, 0, false, nullptr},
      {"log", real_log, pattern(-1.0), false, nullptr},
      {"log", real_log, 0x80000000, false, nullptr},
      {"exp", real_exp, 0, true, "   1.0000     "},
      {"exp", real_exp, pattern(1e-9), true, "   1.0000     "},
      {"exp", real_exp, pattern(1.0), true, "   2.7182     "},
      {"exp", real_exp, pattern(31.0), true, "  29.052E+12  "},
      {"exp", real_exp, pattern(32.0), false, nullptr},
      {"exp", real_exp, pattern(-32.0), true, "   0.0000     "},
      {"exp", real_exp, pattern(-100.0), true, "   0.0000     "},
      {"sqrt", real_sqrt, pattern(4.0), true, "   2.0000     "},
      {"sqrt", real_sqrt, pattern(0.25), true, "   0.5000000  "},
      {"sqrt", real_sqrt, pattern(2.0), true, "   1.4142     "},
      {"sqrt", real_sqrt, pattern(-4.0), false, nullptr},
      {"sqrt", real_sqrt, 0, true, "   0.0000     "},
  };
  for (const Expectation& c : cases) {
    const RealResult r = c.f(bits(c.x));
    const std::string what = std::string(c.name) + "(" + hex(bits(c.x)) + ") = " + hex(r.value);
    ASSERT_EQ(r.ok, c.ok) << what;
    if (c.ok) {
      EXPECT_EQ(view(real_text(r.value)), c.text) << what;
    }
  }
}

TEST(Elementary, ExactResults) {
  const std::pair<RealResult, std::uint32_t> cases[] = {
      {real_sin(bits(kStoredPi)), 0x80000000},  // reduces to zero, then the sign
      {real_sin(bits(0x80000000)), 0x80000000},
      {real_cos(bits(0x80000000)), 0x3FFFFF71},
      {real_cos(bits(0)), 0x3FFFFF71},
      {real_exp(bits(0)), 0x40000000},
      {real_exp(bits(pattern(1e-9))), 0x40000000},
      {real_exp(bits(pattern(-1e-9))), 0x40000000},
      {real_sqrt(bits(pattern(4.0))), pattern(2.0)},
      {real_sqrt(bits(pattern(0.25))), pattern(0.5)},
      {real_sqrt(bits(pattern(1.0))), pattern(1.0)},
  };
  for (const auto& [r, expected] : cases) {
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.value.bits(), expected) << hex(r.value) << " expected " << hex(bits(expected));
  }
}

// From 2pi * 32768 on, the reduction takes away power-of-two multiples of
// 2pi until the quotient fits an integer; the result keeps few correct
// digits but stays a sine.
TEST(Elementary, LargeArgumentsStillGiveASine) {
  for (double x = 2.1e5; x < 6e11; x *= 1.37) {
    const Real a = bits(pattern(static_cast<float>(x)));
    for (const RealResult r : {real_sin(a), real_cos(a)}) {
      ASSERT_TRUE(r.ok) << hex(a);
      ASSERT_LE(std::abs(value_of(r.value)), 1.0) << hex(a);
    }
  }
  // Just below 2pi * 32768 the quotient still fits: full accuracy.
  const Real below = bits(pattern(205000.0));
  EXPECT_NEAR(value_of(real_sin(below).value), std::sin(205000.0), 2e-3);
}

TEST(Elementary, SineIsOddAndCosineEvenToTheBit) {
  for (const Real x : testing::operand_sample(5000, 99)) {
    ASSERT_EQ(real_sin(x.negated()).value, real_sin(x).value.negated()) << hex(x);
    ASSERT_EQ(real_cos(x.negated()).value, real_cos(x).value) << hex(x);
  }
}

// Against the host library over the ranges where the approximations hold:
// a fault in the reduction, the folding or an operand order shows up as an
// error far beyond these bounds.
TEST(Elementary, CloseToTheTrueFunctionsOverTheirRanges) {
  std::mt19937 gen(2024);
  std::uniform_real_distribution<double> angle(-200.0, 200.0);
  std::uniform_real_distribution<double> exponent(-31.9, 31.0);
  std::uniform_real_distribution<double> decades(-37.0, 37.0);
  for (int i = 0; i < 20000; ++i) {
    const Real a = bits(pattern(static_cast<float>(angle(gen))));
    const double av = value_of(a);
    ASSERT_NEAR(value_of(real_sin(a).value), std::sin(av), 2e-5) << hex(a);
    ASSERT_NEAR(value_of(real_cos(a).value), std::cos(av), 2e-5) << hex(a);

    const Real x = bits(pattern(static_cast<float>(exponent(gen))));
    const RealResult ex = real_exp(x);
    ASSERT_TRUE(ex.ok) << hex(x);
    const double expected_exp = std::exp(value_of(x));
    // The stored LOG2E is 3.5e-6 above 1/ln 2, so the error grows with |x|.
    ASSERT_NEAR(value_of(ex.value) / expected_exp, 1.0, 4e-6 * (1 + std::abs(value_of(x))))
        << hex(x);

    const Real y = bits(pattern(static_cast<float>(std::pow(10.0, decades(gen)))));
    const RealResult ln = real_log(y);
    ASSERT_TRUE(ln.ok) << hex(y);
    ASSERT_NEAR(value_of(ln.value), std::log(value_of(y)),
                2e-6 * (1 + std::abs(std::log(value_of(y)))))
        << hex(y);
    const RealResult root = real_sqrt(y);
    ASSERT_TRUE(root.ok) << hex(y);
    ASSERT_NEAR(value_of(root.value) / std::sqrt(value_of(y)), 1.0, 2e-7) << hex(y);
  }
}

// Patterns on both sides of the points where the argument changes its path:
// the fold at pi/2, PI, PI + pi/2 and 2pi (for the cosine shifted by pi/2),
// whole turns n * 2pi where the reduced argument can end just below zero or
// just above 2pi, and the largest quotient that still counts whole turns.
// About 1030 turns, 0x45CA3D72 reduces to -3e-4, so the step-by-step fold
// hands a quotient inside the span of the unpacked series to it.
TEST(Elementary, ArgumentsAroundEachChangeOfPathMatchThePlainForms) {
  using namespace elementary_constants;
  const Real kHalfTurnAndAQuarter = add(kPi, kHalfPi).value;
  std::vector<Real> anchors = {kHalfPi,
                               kPi,
                               kHalfTurnAndAQuarter,
                               kTwoPi,
                               subtract(kPi, kHalfPi).value,
                               subtract(kHalfTurnAndAQuarter, kHalfPi).value,
                               subtract(kTwoPi, kHalfPi).value,
                               multiply(kTwo15, kTwoPi).value,
                               bits(0x45CA3D72)};
  for (const int n : {2, 3, 7, 100, 1000, 32767}) {
    anchors.push_back(multiply(from_integer(static_cast<std::int16_t>(n)), kTwoPi).value);
  }
  for (const Real anchor : anchors) {
    for (int offset = -40; offset <= 40; ++offset) {
      for (const std::uint32_t sign : {0u, 0x80000000u}) {
        const Real x = bits((anchor.bits() + static_cast<std::uint32_t>(offset)) | sign);
        ASSERT_EQ(real_sin(x).value, reference::sine(x).value) << "sin " << hex(x);
        const RealResult c = real_cos(x);
        const RealResult plain = reference::cosine(x);
        ASSERT_TRUE(c.value == plain.value && c.ok == plain.ok) << "cos " << hex(x);
      }
    }
  }
}

// Every exponent field of both signs with many fractions each (the edge
// fractions first): the library's forms skip tests and unpacking where the
// range allows, and must still agree to the bit with the plain forms.
TEST(Elementary, FastFormsMatchThePlainFormsOverEveryExponent) {
  struct Function {
    const char* name;
    RealResult (*fast)(Real);
    RealResult (*plain)(Real);
  };
  const Function functions[] = {
      {"sin", real_sin, reference::sine},          {"cos", real_cos, reference::cosine},
      {"exp", real_exp, reference::exponential},   {"log", real_log, reference::logarithm},
      {"sqrt", real_sqrt, reference::square_root},
  };
  std::mt19937 gen(31);
  for (std::uint32_t high = 0; high < 512; ++high) {
    for (int k = 0; k < 1024; ++k) {
      const std::uint32_t fraction = k == 0 ? 0u : k == 1 ? 0x7FFFFFu : gen() & 0x7FFFFFu;
      const Real x = bits(high << 23 | fraction);
      for (const Function& f : functions) {
        const RealResult fast = f.fast(x);
        const RealResult plain = f.plain(x);
        ASSERT_TRUE(fast.value == plain.value && fast.ok == plain.ok)
            << f.name << "(" << hex(x) << ") = " << hex(fast.value) << (fast.ok ? "" : " (fails)")
            << ", expected " << hex(plain.value) << (plain.ok ? "" : " (fails)");
      }
    }
  }
}

}  // namespace
}  // namespace korvel

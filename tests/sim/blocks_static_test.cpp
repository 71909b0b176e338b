/*
 * Calls stateless block routines once each through the bench from blocks_fixture, using the inputs
 * and parameters from a table of cases. Passing cases compare the output's raw pattern with r() of
 * the expected value and require an empty screen. Failing cases require the call to return false
 * and the screen to hold exactly the given message. A few separate tests build a BlockCall by hand
 * to pass a raw input pattern straight to the routine from routine_for.
 */
#include <gtest/gtest.h>

#include "blocks_fixture.h"

namespace korvel::sim::block_bench {
namespace {

struct Case {
  const char* name;
  std::vector<double> parameters;
  std::vector<double> inputs;
  double expected;
};

class StaticBlocks : public ::testing::TestWithParam<Case> {};

// Comparing patterns instead of values also catches a sign-bit zero where the all-zero pattern is
// wanted.
TEST_P(StaticBlocks, GiveTheirOutput) {
  const Case& c = GetParam();
  Bench bench;
  RecordView block = bench.block(c.name, c.parameters, static_cast<int>(c.inputs.size()));
  ASSERT_TRUE(bench.call(block, c.inputs));
  EXPECT_EQ(block.output().bits(), r(c.expected).bits()) << c.name << " gave " << d(block.output());
  EXPECT_EQ(bench.screen(), "");
}

// Worked cases: GAI multiplies the input sum by its parameter, so (2 + 2) * 2.5 = 10. LIM with {5,
// 1} sends 3 to 1 and 0.5 to 5. RSQ is input * |input| * parameter, so -3 * 3 * 2 = -18. GSQ is
// the sign of the input times the root of |input| / parameter, so -8 gives -sqrt(4) = -2. FIX
// truncates toward zero, and PWR raises the input to the parameter, so 2 to the 3 is 8.
INSTANTIATE_TEST_SUITE_P(
    Table, StaticBlocks,
    ::testing::Values(
        Case{"ABS", {}, {-3}, 3}, Case{"SUM", {}, {3, -3}, 0}, Case{"0", {}, {1.5, 2}, 3.5},
        Case{"GAI", {2.5}, {2, 2}, 10}, Case{"SE", {-1}, {4}, -4}, Case{"ATT", {4}, {6}, 1.5},
        Case{"ATT", {0}, {0}, 0},  // zero dividend: no division by zero
        Case{"DIV", {}, {0, 0}, 0}, Case{"DIV", {}, {9, 3, 100}, 3}, Case{"MUL", {}, {2, 3, 4}, 24},
        Case{"MAX", {}, {-1, -3}, -1}, Case{"MIN", {}, {-1, -3}, -3}, Case{"MAX", {}, {1, 5, 3}, 5},
        Case{"LIM", {5, 1}, {3}, 1},  // upper limit tested first
        Case{"LIM", {5, 1}, {0.5}, 5}, Case{"LIM", {-1, 1}, {0.25}, 0.25}, Case{"MTF", {}, {2}, 0},
        Case{"MGY", {}, {2, 3, 4}, 14}, Case{"FIX", {}, {-2.7}, -2},
        Case{"FIX", {}, {32767.9}, 32767}, Case{"FIX", {}, {-32768}, -32768},
        Case{"RSQ", {2}, {-3}, -18}, Case{"RSQ", {-2}, {-3}, 18}, Case{"RSQ", {-2}, {3}, -18},
        Case{"GSQ", {2}, {-8}, -2}, Case{"GSQ", {2}, {8}, 2}, Case{"GSQ", {0}, {0}, 0},
        Case{"PWR", {-1}, {0}, 0}, Case{"SQT", {}, {4}, 2}, Case{"EXP", {}, {0}, 1}),
    NamedByBlock{});

// A negative parameter times a zero input must still give the all-zero pattern, not the pattern
// with the sign bit set.
TEST(StaticBlocks, ZeroResultsOfSignedSquaresStayTheZeroPattern) {
  for (const char* name : {"RSQ", "GSQ"}) {
    Bench bench;
    RecordView block = bench.block(name, {-2}, 1);
    ASSERT_TRUE(bench.call(block, {0}));
    EXPECT_EQ(block.output().bits(), 0u) << name;
  }
}

// The BlockCall is built by hand so that the raw pattern reaches the routine as its input,
// bypassing the bench's conversion from double.
TEST(StaticBlocks, PowerTestsOnlyTheFirstWordForZero) {
  Bench bench;
  RecordView block = bench.block("PWR", {-1}, 1);
  // A tiny positive value with a zero first word counts as zero: no ln taken.
  BlockCall c{block, {}, Real::from_bits(0x0000FFFF), bench.run};
  ASSERT_TRUE(routine_for(block.type())(c));
  EXPECT_EQ(block.output().bits(), 0u);
}

TEST(StaticBlocks, PowerOfPositiveBaseGoesThroughLogAndExp) {
  Bench bench;
  RecordView block = bench.block("PWR", {3}, 1);
  ASSERT_TRUE(bench.call(block, {2}));
  EXPECT_NEAR(d(block.output()), 8.0, 1e-4);
}

struct Failure {
  const char* name;
  std::vector<double> parameters;
  std::vector<double> inputs;
  const char* message;
};

class FailingStaticBlocks : public ::testing::TestWithParam<Failure> {};

// An empty message means the call fails without writing to the screen.
TEST_P(FailingStaticBlocks, FailWithTheArithmeticMessage) {
  const Failure& c = GetParam();
  Bench bench;
  RecordView block = bench.block(c.name, c.parameters, static_cast<int>(c.inputs.size()));
  EXPECT_FALSE(bench.call(block, c.inputs)) << c.name;
  EXPECT_EQ(bench.screen(), c.message) << c.name;
}

// GSQ with parameter -1 fails because 4 / -1 has no real root. FIX fails at 32768, one past the
// 16-bit range that 32767.9 and -32768 fit into.
INSTANTIATE_TEST_SUITE_P(
    Table, FailingStaticBlocks,
    ::testing::Values(Failure{"ATT", {0}, {2}, "\r\nZERO DIVIDE"},
                      Failure{"DIV", {}, {1, 0}, "\r\nZERO DIVIDE"},
                      Failure{"GSQ", {0}, {-1}, "\r\nZERO DIVIDE"},
                      Failure{"GSQ", {-1}, {4}, ""},  // root of a negative ratio
                      Failure{"GAI", {1e38}, {1e38}, ""}, Failure{"MUL", {}, {1e30, 1e30}, ""},
                      Failure{"MTF", {}, {1e30, 1e20, 1e20}, ""}, Failure{"LOG", {}, {0}, ""},
                      Failure{"LOG", {}, {-1}, ""}, Failure{"SQT", {}, {-4}, ""},
                      Failure{"PWR", {1.0 / 3}, {-8}, ""}, Failure{"FIX", {}, {32768}, ""},
                      Failure{"EXP", {}, {32}, ""}, Failure{"RSQ", {1e30}, {1e10}, ""}),
    NamedByBlock{});

// The input is given as a raw pattern through a hand-built BlockCall. The result must be exactly
// the sign-bit pattern, not the all-zero one.
TEST(StaticBlocks, SineOfPiIsTheTinyNegativePattern) {
  Bench bench;
  RecordView block = bench.block("SIN", {}, 1);
  BlockCall c{block, {}, Real::from_bits(0x40C90FDE), bench.run};
  ASSERT_TRUE(routine_for(block.type())(c));
  EXPECT_EQ(block.output().bits(), 0x80000000u);
}

}  // namespace
}  // namespace korvel::sim::block_bench

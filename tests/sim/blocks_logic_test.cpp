#include <gtest/gtest.h>

#include <set>
#include <string>

#include "blocks_fixture.h"

namespace korvel::sim::block_bench {
namespace {

struct Case {
  const char* name;
  std::vector<double> inputs;
  double expected;
};

class LogicBlocks : public ::testing::TestWithParam<Case> {};

TEST_P(LogicBlocks, CombineTheirInputsOneByOne) {
  const Case& c = GetParam();
  Bench bench;
  RecordView block = bench.block(c.name, {}, static_cast<int>(c.inputs.size()));
  block.set_output(r(7));
  ASSERT_TRUE(bench.call(block, c.inputs));
  EXPECT_EQ(block.output().bits(), r(c.expected).bits()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LogicBlocks,
    ::testing::Values(Case{"AND", {1, 0.5}, 1}, Case{"AND", {1, 0}, 0}, Case{"AND", {1, -1}, 0},
                      Case{"NAN", {1, 0.5}, 0}, Case{"NAN", {1, -2}, 1}, Case{"OR", {0, -1}, 0},
                      Case{"OR", {0, -1, 0.1}, 1}, Case{"NOR", {-1, 0}, 1}, Case{"NOR", {-1, 3}, 0},
                      Case{"XOR", {1, 1, 1}, 1}, Case{"XOR", {1, -1}, 0}, Case{"XOR", {0, -1}, 1},
                      Case{"INV", {-1}, 0}, Case{"INV", {0}, 1}, Case{"INV", {2}, 0}));

TEST(LogicBlocks, TheTinyNegativePatternIsNotPositive) {
  Bench bench;
  RecordView block = bench.block("OR", {}, 2);
  std::vector<Real> inputs{Real::from_bits(0x80000000), Real()};
  ASSERT_TRUE(bench.call_with(block, inputs));
  EXPECT_TRUE(block.output().is_zero());
}

TEST(Relay, ChoosesByTheFourthInput) {
  struct Switch {
    double control, expected;
  };
  for (Switch s : {Switch{3, 10}, Switch{2, 20}, Switch{1, 30}}) {
    Bench bench;
    RecordView block = bench.block("REL", {2}, 5);
    ASSERT_TRUE(bench.call(block, {10, 20, 30, s.control, 99}));
    EXPECT_EQ(block.output().bits(), r(s.expected).bits()) << s.control;
  }
}

TEST(Halt, RequestsAHaltWhileItsInputIsNegative) {
  Bench bench;
  RecordView first = bench.block("HLT", {}, 1, 12);
  RecordView second = bench.block("HLT", {}, 1, 34);
  ASSERT_TRUE(bench.call(first, {-0.5}));
  EXPECT_EQ(first.output().bits(), r(-0.5).bits());
  EXPECT_EQ(bench.run.halt_request, 12);
  ASSERT_TRUE(bench.call(second, {0}));  // the last one evaluated decides
  EXPECT_EQ(bench.run.halt_request, 0);
  ASSERT_TRUE(bench.call(second, {-1, 0.5}));
  EXPECT_EQ(bench.run.halt_request, 34);
}

TEST(MissingDevices, SayNotPresentAtEveryStepAndKeepTheirOutput) {
  for (const char* name : {"AIN", "AOT", "BIN", "BOT"}) {
    Bench bench;
    RecordView block = bench.block(name, {1}, std::string_view(name)[1] == 'I' ? 0 : 1);
    block.set_output(r(3));
    ASSERT_TRUE(bench.call(block, {}));
    ASSERT_TRUE(bench.call(block, {}));
    EXPECT_EQ(bench.screen(), "\r\nNOT PRESENT\r\n\r\nNOT PRESENT\r\n") << name;
    EXPECT_EQ(block.output().bits(), r(3).bits()) << name;
  }
}

TEST(RoutineTable, EveryTypeHasARoutineAndAlikeTypesShareOne) {
  EXPECT_EQ(routine_for(0), nullptr);
  EXPECT_EQ(routine_for(74), nullptr);
  EXPECT_EQ(routine_for(255), nullptr);
  for (int type = 1; type <= catalogue::kTypeCount; ++type) {
    EXPECT_NE(routine_for(static_cast<std::uint8_t>(type)), nullptr) << type;
  }
  const std::vector<std::vector<const char*>> families = {
      {"GAI", "R", "G", "TF", "GY", "SE", "SF", "SV"},
      {"SUM", "0", "1"},
      {"MTF", "MGY"},
      {"C", "M", "J", "I", "L", "K"},
      {"DC", "DM", "DJ", "DI", "DL", "DK"},
      {"AIN", "AOT", "BIN", "BOT"}};
  for (const auto& family : families) {
    for (const char* name : family) {
      EXPECT_EQ(routine_for(code(name)), routine_for(code(family[0]))) << name;
    }
  }
  EXPECT_NE(routine_for(code("INT")), routine_for(code("EUL")));
  EXPECT_NE(routine_for(code("DC")), routine_for(code("DIF")));
}

// Every block that is not a history block gets its input sum (an overflow
// there is its calculation error); a history block's sum belongs to the latch
// pass. The routines that read their inputs one by one get the values.
TEST(RoutineTable, StepsFormTheInputsTheirTypeNeeds) {
  EXPECT_EQ(step_for(0), nullptr);
  EXPECT_EQ(step_for(74), nullptr);
  const std::set<std::string> readers = {"AND", "OR ", "NAN", "NOR", "XOR", "INV", "MAX", "MIN",
                                         "DIV", "MUL", "MTF", "MGY", "DFF", "JK ", "REL"};
  for (int type = 1; type <= catalogue::kTypeCount; ++type) {
    const auto t = static_cast<std::uint8_t>(type);
    const bool values = readers.contains(std::string(catalogue::name_of(t)));
    const InputUse expected = catalogue::is_history(t)
                                  ? (values ? InputUse::kValues : InputUse::kNothing)
                                  : (values ? InputUse::kValuesAndSum : InputUse::kSum);
    EXPECT_EQ(input_use_for(t), expected) << catalogue::name_of(t);
    EXPECT_NE(step_for(t), nullptr) << type;
  }
}

}  // namespace
}  // namespace korvel::sim::block_bench

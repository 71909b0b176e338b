/*
 * Tests the logic, relay, halt and missing-device blocks, and the tables mapping each type to its
 * routine and step. step() builds one CON source record per input and a PlannedBlock, then calls
 * the type's step as the run driver would. The last tests run every type both through its step and
 * through its routine directly, and require the same results. They also require that only history
 * blocks leave an overflowing input sum unchecked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "blocks_fixture.h"
#include "korvel/sim/run_plan.h"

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
  // A preset of 7 shows that every case writes the output.
  block.set_output(r(7));
  ASSERT_TRUE(bench.call(block, c.inputs));
  EXPECT_EQ(block.output().bits(), r(c.expected).bits()) << c.name;
}

// An input counts as true only when positive: 0.5 is true, while 0 and -1 are false. XOR of three
// ones is 1.
INSTANTIATE_TEST_SUITE_P(
    Table, LogicBlocks,
    ::testing::Values(Case{"AND", {1, 0.5}, 1}, Case{"AND", {1, 0}, 0}, Case{"AND", {1, -1}, 0},
                      Case{"NAN", {1, 0.5}, 0}, Case{"NAN", {1, -2}, 1}, Case{"OR", {0, -1}, 0},
                      Case{"OR", {0, -1, 0.1}, 1}, Case{"NOR", {-1, 0}, 1}, Case{"NOR", {-1, 3}, 0},
                      Case{"XOR", {1, 1, 1}, 1}, Case{"XOR", {1, -1}, 0}, Case{"XOR", {0, -1}, 1},
                      Case{"INV", {-1}, 0}, Case{"INV", {0}, 1}, Case{"INV", {2}, 0}),
    NamedByBlock{});

TEST(LogicBlocks, TheTinyNegativePatternIsNotPositive) {
  Bench bench;
  RecordView block = bench.block("OR", {}, 2);
  // The pattern with only the top bit set is not taken as a true input, so OR of it and zero gives
  // zero.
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
    // The fourth input picks among the first three: 3 picks the first, 2 the second and 1 the
    // third.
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
  // halt_request takes the block number of the halting block.
  EXPECT_EQ(bench.run.halt_request, 12);
  ASSERT_TRUE(bench.call(second, {0}));  // the last one evaluated decides
  EXPECT_EQ(bench.run.halt_request, 0);
  // The sum -1 + 0.5 is negative, so block 34 requests the halt.
  ASSERT_TRUE(bench.call(second, {-1, 0.5}));
  EXPECT_EQ(bench.run.halt_request, 34);
}

TEST(MissingDevices, SayNotPresentAtEveryStepAndKeepTheirOutput) {
  for (const char* name : {"AIN", "AOT", "BIN", "BOT"}) {
    Bench bench;
    // Input blocks (second letter 'I') take no inputs, and output blocks take one.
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
  // Each family's types must map to one routine, the same as the first name's.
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

// Evaluates `block` through its type's step, as the run driver does, with
// the inputs read from the outputs of records made for them.
bool step(Bench& bench, const RecordView& block, const std::vector<Real>& inputs) {
  std::vector<PlannedInput> planned;
  for (Real u : inputs) {
    // Each input comes from the output of its own CON record, numbered 900.
    RecordView source = bench.block("CON", {}, 0, 900);
    source.set_output(u);
    planned.push_back({source.start() + record_offset::kOutput, 0});
  }
  const std::uint8_t type = block.type();
  const PlannedBlock b{block.start(),
                       step_for(type),
                       block.number(),
                       static_cast<std::uint8_t>(catalogue::header_size(type)),
                       catalogue::is_history(type),
                       0,
                       static_cast<std::uint32_t>(inputs.size())};
  std::vector<Real> values(inputs.size());
  StepContext context{planned.data(), values.data(), bench.run};
  RunMemo memo;
  // The memo starts empty for each call.
  return b.step(b, context, &memo);
}

// A record of the type with its parameters and as many inputs as `inputs`.
RecordView typed_block(Bench& bench, std::uint8_t type, std::size_t inputs) {
  // Every parameter is 0.5, except that FNC gets the table (0, 0), (1, 1).
  std::vector<Real> parameters(static_cast<std::size_t>(catalogue::parameter_count(type)), r(0.5));
  if (type == catalogue::kFnc) parameters = {r(0), r(0), r(1), r(1)};
  return bench.block_of(type, parameters, static_cast<int>(inputs), 1);
}

std::vector<Real> inputs_of(std::uint8_t type, std::vector<Real> values) {
  // Types with no minimum get no inputs. Others are padded with 1 up to their minimum.
  if (catalogue::min_inputs(type) == 0) return {};
  values.resize(std::max<std::size_t>(values.size(), catalogue::min_inputs(type)), r(1));
  return values;
}

// A step gives its routine what the routine reads: the same evaluations with
// the routine called directly (all values and the sum at hand) leave the same
// output, work area and messages.
TEST(RoutineTable, EveryStepEvaluatesItsRoutine) {
  EXPECT_EQ(step_for(0), nullptr);
  EXPECT_EQ(step_for(74), nullptr);
  for (int code = 1; code <= catalogue::kTypeCount; ++code) {
    const auto type = static_cast<std::uint8_t>(code);
    const std::vector<Real> inputs = inputs_of(type, {r(0.5), r(-0.25), r(0.75)});
    Bench stepped;
    Bench called;
    RecordView a = typed_block(stepped, type, inputs.size());
    RecordView b = typed_block(called, type, inputs.size());
    // Time 0 takes the start branch, and 0.1 and 0.2 are later steps.
    for (double t : {0.0, 0.1, 0.2}) {
      stepped.run.time = r(t);
      called.run.time = r(t);
      ASSERT_EQ(step(stepped, a, inputs), called.call_with(b, inputs))
          << catalogue::name_of(type) << " at " << t;
      EXPECT_EQ(a.output().bits(), b.output().bits()) << catalogue::name_of(type) << " at " << t;
      // Compares the bytes from the work area up to the inputs.
      EXPECT_TRUE(std::equal(a.work_area(), a.inputs(), b.work_area()))
          << catalogue::name_of(type) << " at " << t;
      if (catalogue::is_history(type)) {
        // Latches the same value into both copies, as the driver does between steps.
        a.set_work(0, r(t + 0.5));
        b.set_work(0, r(t + 0.5));
      }
    }
    EXPECT_EQ(stepped.screen(), called.screen()) << catalogue::name_of(type);
  }
}

// Every block that is not a history block forms its input sum, and an
// overflow there is its calculation error; a history block's sum belongs to
// the latch pass.
TEST(RoutineTable, OnlyHistoryBlocksLeaveTheirInputSumToTheLatchPass) {
  for (int code = 1; code <= catalogue::kTypeCount; ++code) {
    const auto type = static_cast<std::uint8_t>(code);
    // 1e38 + 1e38 overflows the sum. Non-history steps must fail on it, and history steps must
    // not.
    const std::vector<Real> inputs = inputs_of(type, {r(1e38), r(1e38)});
    // Types without inputs form no sum and are skipped.
    if (inputs.empty()) continue;
    Bench bench;
    RecordView block = typed_block(bench, type, inputs.size());
    EXPECT_EQ(step(bench, block, inputs), catalogue::is_history(type)) << catalogue::name_of(type);
  }
}

}  // namespace
}  // namespace korvel::sim::block_bench

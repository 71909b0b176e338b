// Pins every bit a run of the mixed benchmark model leaves in the store:
// outputs, work areas and delay buffers after every step, and after one long
// uninterrupted run. Any change of a result bit changes a hash.

#include <gtest/gtest.h>

#include <cstdint>

#include "korvel/model/model_store.h"
#include "korvel/model/sorting.h"
#include "korvel/output/point_device.h"
#include "korvel/platform/scripted/scripted_console.h"
#include "korvel/platform/scripted/scripted_devices.h"
#include "korvel/sim/routine_table.h"
#include "korvel/sim/run_driver.h"
#include "korvel/sim/run_state.h"
#include "korvel/text/text_io.h"
#include "tests/support/mixed_model.h"
#include "tests/support/values.h"

namespace korvel::testing {
namespace {

std::uint64_t hash_bytes(std::uint64_t h, const std::uint8_t* p, std::uint32_t n) {
  for (std::uint32_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
  return h;
}

struct GoldenMachine {
  GoldenMachine() : text(console, printer), run(text) {}
  platform::ScriptedConsole console;
  platform::CapturedPrinter printer;
  TextIo text;
  ModelStore store;
  sim::RunState run;
};

TEST(RunGolden, EveryStepOfTheMixedModelKeepsItsBits) {
  constexpr int kSteps = 400;
  GoldenMachine m;
  generate_mixed_model(m.store, 30, 1);
  ASSERT_EQ(sort_model(m.store, m.text), SortOutcome::kSorted);
  sim::RunDriver driver(m.store, m.run, output::PointDevices{}, sim::step_for);
  std::uint64_t h = 0xCBF29CE484222325ull;
  // One step per run: a start at time 0, then proceeds whose final time is
  // the step's own time.
  for (int s = 0; s < kSteps; ++s) {
    m.store.set_final_time(r(s * kMixedDelta));
    ASSERT_EQ(
        driver.run(s == 0 ? sim::RunMode::kStart : sim::RunMode::kProceed, output::mode::kNumeric),
        sim::RunOutcome::kCompleted);
    h = hash_bytes(h, m.store.image(), m.store.store_top());
  }
  EXPECT_EQ(h, 17040912511484820488ull);
}

TEST(RunGolden, LongRunOfTheMixedModelKeepsItsBits) {
  GoldenMachine m;
  generate_mixed_model(m.store, 100, 3001);
  ASSERT_EQ(sort_model(m.store, m.text), SortOutcome::kSorted);
  sim::RunDriver driver(m.store, m.run, output::PointDevices{}, sim::step_for);
  ASSERT_EQ(driver.run(sim::RunMode::kStart, output::mode::kNumeric), sim::RunOutcome::kCompleted);
  EXPECT_EQ(hash_bytes(0xCBF29CE484222325ull, m.store.image(), m.store.store_top()),
            15691761736956346786ull);
  EXPECT_EQ(m.console.screen(), "");
}

// A start run after a change of the delay parameter leaves the store as a
// fresh machine's start run does: nothing of the earlier run's delay setup
// is reused.
TEST(RunGolden, ChangedDelayTakesEffectOnTheNextStart) {
  const auto set_delays = [](ModelStore& store, double delay) {
    for (std::int16_t n = 8; n <= 300; n = static_cast<std::int16_t>(n + 10)) {
      const std::uint32_t at = store.find(n)->offset;
      store.record(at).set_parameter(1, r(delay));
    }
  };
  GoldenMachine reused;
  generate_mixed_model(reused.store, 30, 200);
  ASSERT_EQ(sort_model(reused.store, reused.text), SortOutcome::kSorted);
  sim::RunDriver driver(reused.store, reused.run, output::PointDevices{}, sim::step_for);
  ASSERT_EQ(driver.run(sim::RunMode::kStart, output::mode::kNumeric), sim::RunOutcome::kCompleted);
  set_delays(reused.store, 8 * kMixedDelta);
  ASSERT_EQ(driver.run(sim::RunMode::kStart, output::mode::kNumeric), sim::RunOutcome::kCompleted);

  GoldenMachine fresh;
  generate_mixed_model(fresh.store, 30, 200);
  ASSERT_EQ(sort_model(fresh.store, fresh.text), SortOutcome::kSorted);
  set_delays(fresh.store, 8 * kMixedDelta);
  sim::RunDriver fresh_driver(fresh.store, fresh.run, output::PointDevices{}, sim::step_for);
  ASSERT_EQ(fresh_driver.run(sim::RunMode::kStart, output::mode::kNumeric),
            sim::RunOutcome::kCompleted);
  EXPECT_EQ(hash_bytes(0, reused.store.image(), reused.store.store_top()),
            hash_bytes(0, fresh.store.image(), fresh.store.store_top()));
}

}  // namespace
}  // namespace korvel::testing

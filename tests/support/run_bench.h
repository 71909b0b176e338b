/*
 * Wires a store, run state and point devices to one run driver. Tests add blocks and timing, sort,
 * then start and proceed runs and read block outputs back by number.
 */
#pragma once

// A headless bench for runs: a scripted console and a captured printer under
// the text paths, a model typed straight into a store and sorted, and the run
// driver over it.

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "korvel/model/model_store.h"
#include "korvel/model/sorting.h"
#include "korvel/output/point_device.h"
#include "korvel/platform/scripted/scripted_console.h"
#include "korvel/platform/scripted/scripted_devices.h"
#include "korvel/real/real.h"
#include "korvel/sim/routine_table.h"
#include "korvel/sim/run_driver.h"
#include "korvel/sim/run_state.h"
#include "korvel/text/text_io.h"
#include "tests/support/model_records.h"
#include "tests/support/values.h"

namespace korvel::testing {

struct RunBench {
  // Members are built in declaration order, so store, run and devices exist before driver is
  // constructed from them. The model is cleared in the body, after all members exist.
  RunBench() : text(console, printer), run(text), driver(store, run, devices, sim::step_for) {
    store.new_model();
  }

  // Each added block leaves the model unsorted, so call sort again after adding.
  void block(std::int16_t number, std::string_view name, std::initializer_list<std::int16_t> inputs,
             std::initializer_list<double> parameters = {}) {
    add_record(store, number, name, inputs, parameters);
  }

  void timing(double delta, double final_time) {
    store.set_delta(r(delta));
    store.set_final_time(r(final_time));
  }

  void plot(int entry, std::int16_t block, double minimum, double maximum) {
    set_plot(store, entry, block, minimum, maximum);
  }

  // Returns true only when sorting reports kSorted.
  bool sort() { return sort_model(store, text) == SortOutcome::kSorted; }

  sim::RunOutcome start(std::uint8_t mode = output::mode::kNumeric) {
    return driver.run(sim::RunMode::kStart, mode);
  }
  sim::RunOutcome proceed(std::uint8_t mode = output::mode::kNumeric) {
    return driver.run(sim::RunMode::kProceed, mode);
  }

  // The block must be in the store, because the find result is dereferenced without a check.
  Real output_of(std::int16_t number) { return store.record(store.find(number)->offset).output(); }

  platform::ScriptedConsole console;
  platform::CapturedPrinter printer;
  TextIo text;
  ModelStore store;
  sim::RunState run;
  output::PointDevices devices;
  sim::RunDriver driver;
};

}  // namespace korvel::testing

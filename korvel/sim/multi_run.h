#pragma once

#include <cstdint>

namespace korvel {
class ModelStore;
}

namespace korvel::sim {

class RunDriver;
struct RunState;

// The devices and shell state a multi-run touches between its dialogue and
// its runs.
class MultiRunHooks {
 public:
  virtual ~MultiRunHooks() = default;
  // The answer chose the plotter line output of Y entry `entry`: the plotter
  // initialised, then scaled with the entry's pen selected.
  virtual void initialise_plotter(int entry) = 0;
  // Just before the first run: clear the nothing-calculated flag, show the
  // graphics page with the saved picture.
  virtual void begin_runs() = 0;
  // Before each run with plotter line output, and after the last one.
  virtual void pen_up() = 0;
  // Before each run: the data file back at its first record.
  virtual void rewind_data_file() = 0;
};

// The multi-run dialogue and its sweep: one start run per value of one
// parameter of one block. Returns when the dialogue was abandoned, the model
// is not sorted, a run stopped or the sweep passed its end value.
void multi_run(ModelStore& store, RunState& run, RunDriver& driver, MultiRunHooks& hooks);

}  // namespace korvel::sim

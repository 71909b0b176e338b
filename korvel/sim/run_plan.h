#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "korvel/model/record.h"
#include "korvel/output/plot_entry.h"
#include "korvel/real/real.h"
#include "korvel/sim/block_routine.h"

namespace korvel {
class ModelStore;
}

namespace korvel::sim {

struct RunState;
struct PlannedBlock;
struct PlannedInput;

// What every block's evaluation shares within one pass.
struct StepContext {
  const PlannedInput* inputs;  // the plan's input references
  Real* values;                // room for the largest input count
  RunState& run;
};

// Maps a type code to its block step (the routine table).
using StepLookup = BlockStep (*)(std::uint8_t type_code);

// One input reference, resolved: the output field of the block it names.
struct PlannedInput {
  const std::uint8_t* output;
  std::uint32_t sign_flip;  // the sign bit when the reference is inverted

  Real value() const {
    const Real r = load_real(output);
    // An inverted zero stays the zero pattern.
    return r.is_zero() ? r : Real::from_bits(r.bits() ^ sign_flip);
  }

  // Stores value() at `to` in the stored layout, straight from the stored
  // bytes: the zero pattern is zero in both layouts, and the stored sign bit
  // is bit 15.
  void copy_value(std::uint8_t* to) const {
    std::uint32_t raw;
    std::memcpy(&raw, output, 4);
    if (raw != 0) raw ^= sign_flip >> 16;
    std::memcpy(to, &raw, 4);
  }
};

// One block of the execution order with everything the step loop needs.
struct PlannedBlock {
  std::uint8_t* record;
  BlockStep step;
  std::int16_t number;
  std::uint8_t header_words;
  bool history;
  std::uint32_t first_input;
  std::uint32_t input_count;

  RecordView view() const { return RecordView(record, header_words); }
};

// The latch of one history block: where its input sum is kept (the first
// real of its work area) and the inputs that form it.
struct PlannedLatch {
  std::uint8_t* latched;
  std::uint32_t first_input;
  std::uint32_t input_count;
  std::int16_t number;
};

// The model's references resolved once per run: blocks in execution order,
// their inputs as direct references, the plot entries. The records themselves
// are never rewritten, so every block number stays in the store.
class RunPlan {
 public:
  RunPlan();

  // Resolves the sorted model in `store`. False when the model has no
  // blocks, an input names a missing block or the execution order list does
  // not name the model's records; the store is then unchanged. On success
  // plot entries naming missing blocks have been set to empty (30000).
  [[nodiscard]] bool build(ModelStore& store, RunState& run, StepLookup steps);

  std::span<const PlannedBlock> blocks() const { return blocks_; }
  // The latches of the history blocks, in execution order.
  std::span<const PlannedLatch> latches() const { return latches_; }
  const PlannedInput* inputs() const { return inputs_.data(); }
  std::span<const PlannedInput> inputs_of(const PlannedBlock& b) const {
    return {inputs_.data() + b.first_input, b.input_count};
  }
  const output::PlotFrame& frame() const { return frame_; }
  std::uint32_t max_input_count() const { return max_inputs_; }
  // One memo per block, cleared by build().
  std::span<RunMemo> memos() { return memos_; }

 private:
  [[nodiscard]] bool resolve_records(ModelStore& store, RunState& run, StepLookup steps);
  void resolve_plot_entries(ModelStore& store, RunState& run);

  std::vector<PlannedBlock> blocks_;
  std::vector<PlannedInput> inputs_;
  std::vector<PlannedLatch> latches_;
  std::vector<RunMemo> memos_;
  std::uint32_t max_inputs_ = 0;
  output::PlotFrame frame_;
};

}  // namespace korvel::sim

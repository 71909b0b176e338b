/*
 * Builds the run plan, resolving the sorted model's block numbers and input references into direct
 * pointers into the store image once per run. build first maps every record's number to that
 * record's start in RunState. It then walks the execution order list, making one PlannedBlock per
 * entry, one flat array holding every block's input references, and a latch for each history
 * block. Plot entries are resolved last, against the same map.
 */
#include "korvel/sim/run_plan.h"

#include <cstdlib>

#include "korvel/model/catalogue.h"
#include "korvel/model/model_store.h"
#include "korvel/sim/run_state.h"

namespace korvel::sim {
namespace {

// Smallest record: five header words; every block also takes a list entry.
constexpr std::uint32_t kMaxBlocks = kRecordCapacity / (2 * 5 + 2);

}  // namespace

RunPlan::RunPlan() {
  // Reserved once, so that no run ever allocates.
  blocks_.reserve(kMaxBlocks);
  // Each input reference takes a 16-bit word of a record, so half the record capacity bounds the
  // total number of references.
  inputs_.reserve(kRecordCapacity / 2);
  latches_.reserve(kMaxBlocks);
  memos_.reserve(kMaxBlocks);
}

bool RunPlan::build(ModelStore& store, RunState& run, StepLookup steps) {
  blocks_.clear();
  inputs_.clear();
  latches_.clear();
  max_inputs_ = 0;
  // The number map is cleared before resolving and again after a failure, so no partial map
  // survives a failed build.
  run.clear_records();
  if (store.block_count() == 0 || !resolve_records(store, run, steps)) {
    run.clear_records();
    return false;
  }
  resolve_plot_entries(store, run);
  memos_.assign(blocks_.size(), RunMemo{});
  return true;
}

bool RunPlan::resolve_records(ModelStore& store, RunState& run, StepLookup steps) {
  std::uint8_t* image = store.image();
  for (std::uint32_t at = ModelStore::first_record(); at < store.end_of_records();
       at = store.next_record(at)) {
    const RecordView r = store.record(at);
    run.set_record_of(r.number(), r.start());
  }
  const int count = store.block_count();
  for (int i = 0; i < count; ++i) {
    const std::uint32_t at = store.order_entry(i);
    if (at < ModelStore::first_record() || at >= store.end_of_records()) return false;
    const RecordView r = store.record(at);
    // The list must name the record that starts there.
    if (run.record_of(r.number()) != image + at) return false;
    const std::uint8_t type = r.type();
    if (!catalogue::is_type(type)) return false;
    PlannedBlock b{};
    b.record = r.start();
    b.step = steps(type);
    b.number = r.number();
    b.header_words = static_cast<std::uint8_t>(catalogue::header_size(type));
    b.history = catalogue::is_history(type);
    b.first_input = static_cast<std::uint32_t>(inputs_.size());
    b.input_count = static_cast<std::uint32_t>(r.input_count());
    if (b.step == nullptr) return false;
    const RecordView view = b.view();
    for (int k = 0; k < r.input_count(); ++k) {
      const std::int16_t n = view.input(k);
      const std::uint8_t* source = run.record_of(std::abs(n));
      if (source == nullptr) return false;
      // A negative reference names the same block inverted: -7 reads block 7's output with the
      // sign bit flipped.
      inputs_.push_back({source + record_offset::kOutput, n < 0 ? 0x80000000u : 0u});
    }
    if (b.input_count > max_inputs_) max_inputs_ = b.input_count;
    if (b.history) {
      latches_.push_back(
          {b.record + record_offset::kWorkArea, b.first_input, b.input_count, b.number});
    }
    blocks_.push_back(b);
  }
  return true;
}

void RunPlan::resolve_plot_entries(ModelStore& store, RunState& run) {
  frame_.time = &run.time;
  for (int i = 0; i < kPlotEntryCount; ++i) {
    const PlotEntry stored = store.plot_entry(i);
    output::ResolvedPlotEntry& e = frame_.entries[i];
    e.minimum = stored.minimum;
    e.maximum = stored.maximum;
    e.output = nullptr;
    e.kind = output::ResolvedPlotEntry::Kind::kEmpty;
    // Block 0 stands for time. A plot entry naming a block no longer in the model is set to empty
    // in the store itself, so it stays empty in later runs.
    if (stored.block == 0) {
      e.kind = output::ResolvedPlotEntry::Kind::kTime;
    } else if (stored.block != kEmptyPlotEntry) {
      const std::uint8_t* record = run.record_of(stored.block);
      if (record == nullptr) {
        store.set_plot_block(i, kEmptyPlotEntry);
      } else {
        e.kind = output::ResolvedPlotEntry::Kind::kBlock;
        e.output = record + record_offset::kOutput;
      }
    }
  }
}

}  // namespace korvel::sim

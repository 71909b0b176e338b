#include "korvel/model/sorting.h"

#include <vector>

#include "korvel/text/number_text.h"
#include "korvel/text/text_io.h"

namespace korvel {
namespace {

// Prints numbers in integer text, eight to a line.
class NumberList {
 public:
  explicit NumberList(TextIo& io) : io_(io) {}
  void add(std::int16_t n) {
    print_integer(io_, n);
    if (++count_ % 8 == 0) io_.out("\r\n");
  }
  int count() const { return count_; }

 private:
  TextIo& io_;
  int count_ = 0;
};

// When a block is placed: the pass and its store position. History blocks are
// placed before the first pass (pass 0).
struct Placement {
  int pass = -1;  // -1: not placed
  int position = 0;
  bool later_than(const Placement& other) const {
    return pass != other.pass ? pass > other.pass : position > other.position;
  }
};

struct Blocks {
  std::vector<std::uint32_t> offsets;   // store order
  std::vector<std::uint16_t> position;  // record offset / 2 -> store position
};

Blocks walk_blocks(const ModelStore& store) {
  Blocks blocks;
  int count = store.block_count();
  blocks.offsets.reserve(count);
  blocks.position.assign(store.store_top() / 2 + 1, 0);
  std::uint32_t offset = ModelStore::first_record();
  for (int i = 0; i < count; ++i, offset = store.next_record(offset)) {
    blocks.position[offset / 2] = static_cast<std::uint16_t>(i);
    blocks.offsets.push_back(offset);
  }
  return blocks;
}

bool report_undefined_inputs(ModelStore& store, const Blocks& blocks, TextIo& io) {
  NumberList list(io);
  for (std::uint32_t offset : blocks.offsets) {
    RecordView block = store.record(offset);
    for (int k = 0; k < block.input_count(); ++k) {
      std::int16_t input = block.input(k);
      if (store.find(input)) continue;
      if (list.count() == 0) io.out(kUndefinedInputsMessage);
      list.add(input);
    }
  }
  return list.count() > 0;
}

// The placement the store-order passes give each block, computed in one walk
// of the dependency graph instead of pass by pass: a block is placed in the
// pass of its latest-placed input when that input stands before it in store
// order, otherwise in the next pass; with no instantaneous inputs, in pass 1.
std::vector<Placement> place_blocks(ModelStore& store, const Blocks& blocks) {
  const int n = static_cast<int>(blocks.offsets.size());
  std::vector<Placement> placed(n);
  std::vector<int> pending(n, 0);
  std::vector<int> consumers_start(n + 1, 0);
  auto input_position = [&](std::int16_t input) {
    return blocks.position[store.find(input)->offset / 2];
  };
  auto is_history = [&](int i) {
    return catalogue::is_history(store.image()[blocks.offsets[i] + record_offset::kType]);
  };

  // Edges from each instantaneous input to the block it feeds.
  for (int i = 0; i < n; ++i) {
    if (is_history(i)) continue;
    RecordView block = store.record(blocks.offsets[i]);
    for (int k = 0; k < block.input_count(); ++k) {
      int from = input_position(block.input(k));
      if (is_history(from)) continue;
      ++pending[i];
      ++consumers_start[from + 1];
    }
  }
  for (int i = 0; i < n; ++i) consumers_start[i + 1] += consumers_start[i];
  std::vector<int> consumers(consumers_start[n]);
  std::vector<int> fill(consumers_start.begin(), consumers_start.end() - 1);
  for (int i = 0; i < n; ++i) {
    if (is_history(i)) continue;
    RecordView block = store.record(blocks.offsets[i]);
    for (int k = 0; k < block.input_count(); ++k) {
      int from = input_position(block.input(k));
      if (!is_history(from)) consumers[fill[from]++] = i;
    }
  }

  std::vector<int> ready;
  ready.reserve(n);
  for (int i = 0; i < n; ++i) {
    if (is_history(i)) {
      placed[i] = {0, i};
    } else if (pending[i] == 0) {
      ready.push_back(i);
    }
  }
  // latest[i]: the latest placement among the instantaneous inputs seen so far.
  std::vector<Placement> latest(n, Placement{0, -1});
  while (!ready.empty()) {
    int i = ready.back();
    ready.pop_back();
    const Placement& last = latest[i];
    placed[i] = {last.pass == 0 ? 1 : (last.position < i ? last.pass : last.pass + 1), i};
    for (int c = consumers_start[i]; c < consumers_start[i + 1]; ++c) {
      int to = consumers[c];
      if (placed[i].later_than(latest[to])) latest[to] = placed[i];
      if (--pending[to] == 0) ready.push_back(to);
    }
  }
  return placed;
}

void report_loop(const Blocks& blocks, const std::vector<Placement>& placed, ModelStore& store,
                 TextIo& io) {
  io.out(kAlgebraicLoopMessage);
  NumberList list(io);
  for (std::size_t i = 0; i < blocks.offsets.size(); ++i) {
    if (placed[i].pass < 0) list.add(store.record(blocks.offsets[i]).number());
  }
}

SortOutcome fail(ModelStore& store, TextIo& io, SortOutcome outcome) {
  io.out(kChangeStructureMessage);
  store.set_sorted(false);
  return outcome;
}

}  // namespace

SortOutcome sort_model(ModelStore& store, TextIo& io) {
  Blocks blocks = walk_blocks(store);
  if (report_undefined_inputs(store, blocks, io)) {
    return fail(store, io, SortOutcome::kUndefinedInputs);
  }
  std::vector<Placement> placed = place_blocks(store, blocks);
  bool all_placed = !blocks.offsets.empty();
  for (const Placement& p : placed) all_placed = all_placed && p.pass >= 0;
  if (!all_placed) {
    report_loop(blocks, placed, store, io);
    return fail(store, io, SortOutcome::kAlgebraicLoop);
  }
  if (store.order_list_end() > store.store_top()) {
    io.out(kTooMuchDataMessage);
    store.set_sorted(false);
    return SortOutcome::kNoRoom;
  }

  // Stable by pass, store order within a pass: bucket by pass.
  const int n = static_cast<int>(blocks.offsets.size());
  int passes = 0;
  for (const Placement& p : placed) passes = std::max(passes, p.pass);
  std::vector<int> bucket_start(passes + 2, 0);
  for (const Placement& p : placed) ++bucket_start[p.pass + 1];
  for (int b = 0; b <= passes; ++b) bucket_start[b + 1] += bucket_start[b];
  std::uint8_t* list = store.image() + store.order_list_start();
  for (int i = 0; i < n; ++i) {
    int slot = bucket_start[placed[i].pass]++;
    store_u16(list + 2 * slot, static_cast<std::uint16_t>(blocks.offsets[i]));
  }
  store.set_sorted(true);
  return SortOutcome::kSorted;
}

}  // namespace korvel

#include "korvel/sim/blocks_flip_flops.h"

#include "korvel/sim/block_step_definition.h"
#include "korvel/sim/blocks_arith.h"

namespace korvel::sim::blocks {
namespace {

constexpr int kPreviousClock = 1;  // work area; the first real is the latch

// High is a positive first word; everything else is low.
bool is_high(Real value) {
  return first_word(value) > 0;
}

Real logic(bool value) {
  return value ? block_constants::kOne : block_constants::kZero;
}

// Tracks the clock; true on a falling edge, when the new output is due.
bool falling_edge(BlockCall& call) {
  const RecordView& block = call.block;
  Real clock = call.inputs[0];
  if (first_word(call.run.time) == 0) {
    block.set_output(block.parameter(0));
    block.set_work(kPreviousClock, clock);
    return false;
  }
  bool was_high = is_high(block.work(kPreviousClock));
  block.set_work(kPreviousClock, clock);
  return was_high && !is_high(clock);
}

}  // namespace

bool d_flip_flop(BlockCall& call) {
  if (call.inputs.size() < 2) return false;
  if (falling_edge(call)) call.block.set_output(logic(is_high(call.inputs[1])));
  return true;
}

bool jk_flip_flop(BlockCall& call) {
  if (call.inputs.size() < 3) return false;
  if (!falling_edge(call)) return true;
  bool j = is_high(call.inputs[1]);
  bool k = is_high(call.inputs[2]);
  if (j && k) {
    call.block.set_output(logic(!is_high(call.block.output())));
  } else if (j || k) {
    call.block.set_output(logic(j));
  }
  return true;
}

}  // namespace korvel::sim::blocks

namespace korvel::sim {

// The steps of the routines above, each compiled together with its routine.
template struct CompiledStep<blocks::d_flip_flop, InputUse::kValues>;
template struct CompiledStep<blocks::jk_flip_flop, InputUse::kValues>;

}  // namespace korvel::sim

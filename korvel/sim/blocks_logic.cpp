/*
 * Evaluates the logic blocks, the relay, the halt block and the entry for absent devices, each
 * setting at most one output. Logic results become the constants one or zero. AND, NAND, OR and
 * NOR count an input as true when is_positive holds, while XOR and INV test for non-zero.
 */
#include "korvel/sim/blocks_logic.h"

#include <algorithm>

#include "korvel/sim/block_step_definition.h"
#include "korvel/sim/blocks_arith.h"

namespace korvel::sim::blocks {
namespace {

Real logic(bool value) {
  return value ? block_constants::kOne : block_constants::kZero;
}

// On no inputs all_of gives true and any_of false, so AND outputs one and OR zero.
bool all_positive(const BlockCall& call) {
  return std::all_of(call.inputs.begin(), call.inputs.end(), is_positive);
}
bool any_positive(const BlockCall& call) {
  return std::any_of(call.inputs.begin(), call.inputs.end(), is_positive);
}

bool put(BlockCall& call, bool value) {
  call.block.set_output(logic(value));
  return true;
}

}  // namespace

bool logic_and(BlockCall& call) {
  return put(call, all_positive(call));
}
bool logic_nand(BlockCall& call) {
  return put(call, !all_positive(call));
}
bool logic_or(BlockCall& call) {
  return put(call, any_positive(call));
}
bool logic_nor(BlockCall& call) {
  return put(call, !any_positive(call));
}

bool logic_xor(BlockCall& call) {
  auto nonzero =
      std::count_if(call.inputs.begin(), call.inputs.end(), [](Real u) { return !u.is_zero(); });
  // Odd parity: inputs 1, 0 and -2 have two non-zero values, giving zero.
  return put(call, nonzero % 2 == 1);
}

bool logic_not(BlockCall& call) {
  if (call.inputs.empty()) return false;
  return put(call, call.inputs[0].is_zero());
}

bool relay(BlockCall& call) {
  if (call.inputs.size() < 4) return false;
  Order order = compare(call.inputs[3], call.block.parameter(0));
  // Input 4 = 5 against P1 = 3 compares greater and selects input 1 at index 0.
  std::size_t chosen = order == Order::kGreater ? 0 : order == Order::kEqual ? 1 : 2;
  call.block.set_output(call.inputs[chosen]);
  return true;
}

bool halt(BlockCall& call) {
  Real x = call.input_sum;
  call.block.set_output(x);
  // Any non-negative sum sets the request back to zero.
  call.run.halt_request = x.is_negative() ? call.block.number() : std::int16_t{0};
  return true;
}

bool not_present(BlockCall& call) {
  // Only a message is written; the output keeps its last value.
  call.run.text.message("\r\nNOT PRESENT\r\n");
  return true;
}

}  // namespace korvel::sim::blocks

namespace korvel::sim {

// The steps of the routines above, each compiled together with its routine.
template struct CompiledStep<blocks::logic_and, InputUse::kValuesAndSum>;
template struct CompiledStep<blocks::logic_or, InputUse::kValuesAndSum>;
template struct CompiledStep<blocks::relay, InputUse::kValuesAndSum>;
template struct CompiledStep<blocks::not_present, InputUse::kSum>;
template struct CompiledStep<blocks::halt, InputUse::kSum>;
template struct CompiledStep<blocks::logic_nand, InputUse::kValuesAndSum>;
template struct CompiledStep<blocks::logic_nor, InputUse::kValuesAndSum>;
template struct CompiledStep<blocks::logic_xor, InputUse::kValuesAndSum>;
template struct CompiledStep<blocks::logic_not, InputUse::kValuesAndSum>;

}  // namespace korvel::sim

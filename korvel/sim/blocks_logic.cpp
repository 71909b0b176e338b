#include "korvel/sim/blocks_logic.h"

#include <algorithm>

#include "korvel/sim/block_step.h"
#include "korvel/sim/blocks_arith.h"

namespace korvel::sim::blocks {
namespace {

Real logic(bool value) {
  return value ? block_constants::kOne : block_constants::kZero;
}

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
  return put(call, nonzero % 2 == 1);
}

bool logic_not(BlockCall& call) {
  if (call.inputs.empty()) return false;
  return put(call, call.inputs[0].is_zero());
}

bool relay(BlockCall& call) {
  if (call.inputs.size() < 4) return false;
  Order order = compare(call.inputs[3], call.block.parameter(0));
  std::size_t chosen = order == Order::kGreater ? 0 : order == Order::kEqual ? 1 : 2;
  call.block.set_output(call.inputs[chosen]);
  return true;
}

bool halt(BlockCall& call) {
  Real x = call.input_sum;
  call.block.set_output(x);
  call.run.halt_request = x.is_negative() ? call.block.number() : std::int16_t{0};
  return true;
}

bool not_present(BlockCall& call) {
  call.run.text.message("\r\nNOT PRESENT\r\n");
  return true;
}

// The steps, each compiled together with its routine.
[[gnu::flatten]] bool logic_and_step(const PlannedBlock& b, StepContext& c, RunMemo* m) {
  return evaluate_block<logic_and, InputUse::kValuesAndSum>(b, c, m);
}
[[gnu::flatten]] bool logic_or_step(const PlannedBlock& b, StepContext& c, RunMemo* m) {
  return evaluate_block<logic_or, InputUse::kValuesAndSum>(b, c, m);
}
[[gnu::flatten]] bool relay_step(const PlannedBlock& b, StepContext& c, RunMemo* m) {
  return evaluate_block<relay, InputUse::kValuesAndSum>(b, c, m);
}
[[gnu::flatten]] bool not_present_step(const PlannedBlock& b, StepContext& c, RunMemo* m) {
  return evaluate_block<not_present, InputUse::kSum>(b, c, m);
}
[[gnu::flatten]] bool halt_step(const PlannedBlock& b, StepContext& c, RunMemo* m) {
  return evaluate_block<halt, InputUse::kSum>(b, c, m);
}
[[gnu::flatten]] bool logic_nand_step(const PlannedBlock& b, StepContext& c, RunMemo* m) {
  return evaluate_block<logic_nand, InputUse::kValuesAndSum>(b, c, m);
}
[[gnu::flatten]] bool logic_nor_step(const PlannedBlock& b, StepContext& c, RunMemo* m) {
  return evaluate_block<logic_nor, InputUse::kValuesAndSum>(b, c, m);
}
[[gnu::flatten]] bool logic_xor_step(const PlannedBlock& b, StepContext& c, RunMemo* m) {
  return evaluate_block<logic_xor, InputUse::kValuesAndSum>(b, c, m);
}
[[gnu::flatten]] bool logic_not_step(const PlannedBlock& b, StepContext& c, RunMemo* m) {
  return evaluate_block<logic_not, InputUse::kValuesAndSum>(b, c, m);
}

}  // namespace korvel::sim::blocks

#pragma once

#include <cstddef>

#include "korvel/real/real.h"
#include "korvel/sim/block_routine.h"
#include "korvel/sim/run_plan.h"

namespace korvel::sim {

// The evaluation of one block, made for each routine and the inputs it uses,
// so the step loop only calls through the block's step: the input values go
// to the routine only when it reads them, and the input sum (0 plus each
// value in typed order) is formed for every block that is not a history
// block. An overflowing input sum is a calculation error of the block.
// Each routine's named step, defined beside the routine, is this evaluation
// flattened, so the routine and its arithmetic are compiled into the step.
template <BlockRoutine routine, InputUse use>
[[nodiscard]] inline bool evaluate_block(const PlannedBlock& b, StepContext& context,
                                         RunMemo* memo) {
  constexpr bool kValues = use == InputUse::kValues || use == InputUse::kValuesAndSum;
  constexpr bool kSum = use == InputUse::kSum || use == InputUse::kValuesAndSum;
  const PlannedInput* inputs = context.inputs + b.first_input;
  const std::size_t count = b.input_count;
  Real* values = context.values;
  if constexpr (kValues) {
    for (std::size_t i = 0; i < count; ++i) values[i] = inputs[i].value();
  }
  Real sum;
  if constexpr (kSum) {
    // 0 + v is v exactly, so the sum starts from the first input value.
    if (count != 0) {
      sum = kValues ? values[0] : inputs[0].value();
      for (std::size_t i = 1; i < count; ++i) {
        const RealResult r = add(sum, kValues ? values[i] : inputs[i].value());
        if (!r.ok) return false;
        sum = r.value;
      }
    }
  }
  BlockCall call{b.view(), {values, kValues ? count : 0}, sum, context.run, memo};
  return routine(call);
}

}  // namespace korvel::sim

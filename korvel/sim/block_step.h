#pragma once

#include "korvel/sim/block_routine.h"
#include "korvel/sim/run_plan.h"

namespace korvel::sim {

// The step of one routine for the run driver: the inputs gathered as `use`
// says, then the routine, compiled into one function so the step loop calls
// only through the block's step. The file that defines a routine
// instantiates its step (`template struct CompiledStep<routine, use>;`),
// where the routine and its arithmetic can be compiled in; the routine table
// sees only this declaration.
template <BlockRoutine routine, InputUse use>
struct CompiledStep {
  [[nodiscard, gnu::flatten]] static bool evaluate(const PlannedBlock& block, StepContext& context,
                                                   RunMemo* memo);
};

}  // namespace korvel::sim

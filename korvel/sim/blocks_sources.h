#pragma once

#include "korvel/sim/block_routine.h"

namespace korvel::sim::blocks {

// Signal sources and the sampler.
bool constant(BlockCall& call);  // CON: P1
bool constant_step(const PlannedBlock& block, StepContext& context, RunMemo* memo);
bool time(BlockCall& call);  // TIM: the simulation time
bool time_step(const PlannedBlock& block, StepContext& context, RunMemo* memo);
bool pulse(BlockCall& call);  // PLS: P3 from P1 to P2
bool pulse_step(const PlannedBlock& block, StepContext& context, RunMemo* memo);
bool clock(BlockCall& call);  // CLK: period P1, starting high
bool clock_step(const PlannedBlock& block, StepContext& context, RunMemo* memo);
bool noise(BlockCall& call);  // NOI: uniform over -1 to 1
bool noise_step(const PlannedBlock& block, StepContext& context, RunMemo* memo);
bool sample_and_hold(BlockCall& call);  // SPL: interval P1
bool sample_and_hold_step(const PlannedBlock& block, StepContext& context, RunMemo* memo);

}  // namespace korvel::sim::blocks

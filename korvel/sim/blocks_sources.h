#pragma once

#include "korvel/sim/block_routine.h"

namespace korvel::sim::blocks {

// Signal sources and the sampler.
bool constant(BlockCall& call);         // CON: P1
bool time(BlockCall& call);             // TIM: the simulation time
bool pulse(BlockCall& call);            // PLS: P3 from P1 to P2
bool clock(BlockCall& call);            // CLK: period P1, starting high
bool noise(BlockCall& call);            // NOI: uniform over -1 to 1
bool sample_and_hold(BlockCall& call);  // SPL: interval P1

}  // namespace korvel::sim::blocks

#pragma once

#include "korvel/sim/block_routine.h"

namespace korvel::sim::blocks {

// Edge-triggered flip-flops, clocked by input 1 on its falling edge. They read
// their input values directly, so inputs from non-history blocks hold the
// values of the previous step.
bool d_flip_flop(BlockCall& call);   // DFF: input 2 is D
bool jk_flip_flop(BlockCall& call);  // JK: inputs 2 and 3 are J and K

}  // namespace korvel::sim::blocks

#pragma once

#include "korvel/sim/block_routine.h"

namespace korvel::sim::blocks {

// DEL: a time delay of P2 held in at most P1 buffer cells taken from the free
// area of the store at time zero of a start run; initial output P3.
bool time_delay(BlockCall& call);

}  // namespace korvel::sim::blocks

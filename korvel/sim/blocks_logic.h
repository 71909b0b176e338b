#pragma once

#include "korvel/sim/block_routine.h"

namespace korvel::sim::blocks {

// Logic values are 1.0 for true and 0 for false; the inputs are read one by
// one in input order.
bool logic_and(BlockCall& call);   // AND
bool logic_nand(BlockCall& call);  // NAN
bool logic_or(BlockCall& call);    // OR
bool logic_nor(BlockCall& call);   // NOR
bool logic_xor(BlockCall& call);   // XOR
bool logic_not(BlockCall& call);   // INV

bool relay(BlockCall& call);  // REL: input 1, 2 or 3 as input 4 is above, at or below P1
bool halt(BlockCall& call);   // HLT: passes its input sum, asks to halt when it is negative

// AIN, AOT, BIN, BOT: the devices are not provided; each evaluation says so
// and leaves the output alone.
bool not_present(BlockCall& call);

}  // namespace korvel::sim::blocks

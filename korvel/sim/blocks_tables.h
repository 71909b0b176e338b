#pragma once

#include <cstdint>

#include "korvel/real/real.h"
#include "korvel/sim/block_routine.h"

namespace korvel::sim::blocks {

bool function_table(BlockCall& call);     // FNC: its own points X1, Y1, X2, Y2, ...
bool function_of_block(BlockCall& call);  // FND: the table of the FNC block named by P1
bool data_file_column(BlockCall& call);   // DAT: column P1 of the data file

}  // namespace korvel::sim::blocks

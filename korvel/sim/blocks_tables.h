#pragma once

#include <cstddef>
#include <cstdint>

#include "korvel/model/record.h"

#include "korvel/real/real.h"
#include "korvel/sim/block_routine.h"

namespace korvel::sim::blocks {

bool function_table(BlockCall& call);
// Results FNC keeps for a run: the width and the rise of each segment.
std::size_t function_table_kept_results(
    const RecordView& table);             // FNC: its own points X1, Y1, X2, Y2, ...
bool function_of_block(BlockCall& call);  // FND: the table of the FNC block named by P1
bool data_file_column(BlockCall& call);   // DAT: column P1 of the data file

}  // namespace korvel::sim::blocks

#pragma once

#include <cstdint>

#include "korvel/sim/block_routine.h"

namespace korvel::sim {

// The block routine of a type code (1 to 73); nullptr for any other code.
// Types that behave alike share one routine. Look routines up once per run,
// not per step.
BlockRoutine routine_for(std::uint8_t type_code);

}  // namespace korvel::sim

#pragma once

#include <cstdint>

#include "korvel/sim/block_routine.h"
#include "korvel/sim/run_plan.h"

namespace korvel::sim {

// The block routine of a type code (1 to 73); nullptr for any other code.
// Types that behave alike share one routine. Look routines up once per run,
// not per step.
BlockRoutine routine_for(std::uint8_t type_code);

// The step of a type code for the run driver: the type's routine compiled
// together with the forming of the inputs it uses; nullptr for any other code.
BlockStep step_for(std::uint8_t type_code);

}  // namespace korvel::sim

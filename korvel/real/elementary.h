#pragma once

#include "korvel/real/real.h"

namespace korvel {

// Elementary functions built on the basic operations, in the prescribed
// operation order; each returns the value and the error flag.
RealResult real_sqrt(Real x);
RealResult real_sin(Real x);
RealResult real_cos(Real x);
RealResult real_exp(Real x);
RealResult real_log(Real x);

}  // namespace korvel

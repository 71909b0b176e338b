#pragma once

#include "pelira/core/demo.h"

namespace pelira {

// Noise in time and its flat spectrum.
void NOISE1(Demo& d, int MAXX, int MAXY);

}  // namespace pelira

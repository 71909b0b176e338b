#pragma once

#include "pelira/core/demo.h"
#include "pelira/core/signal_screens.h"

namespace pelira {

// The pulses of screen 1 in time, with the noise between them in the noisy variant.
void draw_pulses_in_time(Demo& d, const PulseKind& kind, int N, int T3, int NOISE);

}  // namespace pelira

#pragma once

#include "pelira/demo.h"

namespace pelira {

// Screen sequence of radio pulses: N pulses with period T1 (0 for a single pulse).
void RADIMP(Demo& d, int N, int T1, int MAXY, int MAXX, int NOISE);
// Screen sequence of rectangular pulses; the arguments come in another order.
void PRAVIMP(Demo& d, int MAXY, int MAXX, int T1, int N, int NOISE);
// Noise in time and its flat spectrum.
void NOISE1(Demo& d, int MAXX, int MAXY);

}  // namespace pelira

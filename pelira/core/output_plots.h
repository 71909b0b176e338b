#pragma once

#include "pelira/core/graph.h"

namespace pelira {

// Output of the optimal filter for N rectangular pulses with period T (0 for one pulse).
void SOUT1(Graph& g, int MAXX, int MAXY, int T, int N);
// The same for radio pulses.
void SOUT2(Graph& g, int MAXX, int MAXY, int T, int N);

}  // namespace pelira

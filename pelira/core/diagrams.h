#pragma once

#include "pelira/core/demo.h"

namespace pelira {

// Diagram unit B in pixels and the signal line Y1 of the filter diagrams.
struct DiagramScale {
  int B;
  int Y1;
};
DiagramScale diagram_scale(int MAXX, int MAXY);

// Arrow head with its tip at (X, Y): right when P = 1, downwards otherwise.
void STRELKA(Demo& d, int X, int Y, int P);
// Optimal filter of one pulse: K = 1 rectangular pulse, K = 0 radio pulse.
void FILTER1(Demo& d, int MAXX, int MAXY, int K);
// Optimal filter of a packet of pulses.
void FILTER2(Demo& d, int MAXX, int MAXY);

}  // namespace pelira

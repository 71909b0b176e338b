#pragma once

#include "korvel/sim/blocks_arith.h"

namespace korvel::sim {

// One step of the integration rule: z advanced with derivative f, g being the
// derivative of the previous step. The step right after time 0 (t equal to
// DELTA in every bit) has no previous derivative and takes an Euler step;
// every other step takes the two-step Adams-Bashforth formula
// z + h/2 * (3f - g).
inline Real integration_step(Arith& a, const RunState& run, Real z, Real f, Real g) {
  if (run.time == run.delta) return a.add(z, a.multiply(run.delta, f));
  Real three_f = a.multiply(block_constants::kThree, f);
  Real difference = a.subtract(three_f, g);
  Real increment = a.multiply(run.half_step, difference);
  return a.add(z, increment);
}

inline Real euler_step(Arith& a, const RunState& run, Real z, Real f) {
  return a.add(z, a.multiply(run.delta, f));
}

}  // namespace korvel::sim

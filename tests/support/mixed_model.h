#pragma once

// The mixed model of the run-loop benchmark, shared with the test that pins
// every bit of its runs.

#include "korvel/model/model_store.h"

namespace korvel::testing {

// DELTA 1/1024; FINAL TIME (steps - 1) / 1024.
inline constexpr double kMixedDelta = 1.0 / 1024;
// The run benchmarks' length: steps at 0 to 10000/1024 exactly.
inline constexpr int kMixedSteps = 10001;

// Groups of ten blocks: a noise source, an integrator fed back from the
// group's sine, gain, sum, limiter, product, first-order lag, delay, function
// table and sine. Every group reads the previous group's limiter too.
void generate_mixed_model(ModelStore& store, int groups, int steps);

}  // namespace korvel::testing

/*
 * Builds the benchmark model in a cleared store: groups of ten blocks numbered 10g+1 to 10g+10, a
 * delta of 1/1024, and plot entries whose X window never yields an output point.
 */
#include "tests/support/mixed_model.h"

#include <cstdint>

#include "tests/support/model_records.h"
#include "tests/support/values.h"

namespace korvel::testing {

void generate_mixed_model(ModelStore& store, int groups, int steps) {
  store.new_model();
  for (int g = 0; g < groups; ++g) {
    const auto n = [g](int k) { return static_cast<std::int16_t>(10 * g + k + 1); };
    // The sum's third input is the previous group's limiter, 10(g-1)+5. Group 0 reads its own
    // noise source instead.
    const std::int16_t previous = g == 0 ? n(0) : static_cast<std::int16_t>(10 * (g - 1) + 5);
    add_record(store, n(0), "NOI", {});
    add_record(store, n(1), "INT", {n(9)}, {0.0});
    add_record(store, n(2), "GAI", {n(0), n(1)}, {0.5});
    add_record(store, n(3), "SUM", {n(2), static_cast<std::int16_t>(-n(1)), previous});
    add_record(store, n(4), "LIM", {n(3)}, {-1.0, 1.0});
    add_record(store, n(5), "MUL", {n(4), n(2)});
    add_record(store, n(6), "FIO", {n(5)}, {1.0, 0.5, 0.0});
    add_record(store, n(7), "DEL", {n(4)}, {10.0, 5 * kMixedDelta, 0.0});
    add_record(store, n(8), "FNC", {n(3)}, {-1.0, -1.0, 0.0, 0.0, 1.0, 2.0});
    add_record(store, n(9), "SIN", {n(8)});
  }
  store.set_delta(r(kMixedDelta));
  // The final time is (steps - 1) * delta, so steps = 3 gives a final time of 2/1024.
  store.set_final_time(r((steps - 1) * kMixedDelta));
  // The X window lies before the run: no step is an output point.
  set_plot(store, 0, 0, -2.0, -1.0);
  set_plot(store, 1, 7, -1.0, 1.0);
  for (int e = 2; e < 5; ++e) set_plot(store, e, kEmptyPlotEntry, 0.0, 0.0);
}

}  // namespace korvel::testing

#pragma once

#include <array>
#include <cstdint>

namespace korvel::output {

// A point in drawing coordinates (x from the left, y from the bottom), kept
// unclamped.
struct DrawingPoint {
  std::int16_t x = 0;
  std::int16_t y = 0;
  bool operator==(const DrawingPoint&) const = default;
};

// What the devices of a run remember between output points.
struct CurveState {
  // Clear until the first output point of a run has been handled.
  bool first_point = false;
  // Per Y entry: where its curve stands, and whether it has stood anywhere
  // since the last start run (an entry that could not be scaled so far
  // begins with a dot, not with a line from the cleared corner).
  std::array<DrawingPoint, 4> last_plotted{};
  std::array<bool, 4> placed{};

  void begin_run(bool start) {
    first_point = false;
    if (start) {
      last_plotted = {};
      placed = {};
    }
  }
};

}  // namespace korvel::output

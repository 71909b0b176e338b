/*
 * Draws into CGA picture memory in drawing coordinates, where y grows upward from the bottom row.
 * Lines are made of dots two points wide, and each line moves its start point forward.
 */
#include "korvel/output/drawing.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "korvel/output/picture.h"

namespace korvel::output {

void draw_dot(platform::CgaMemory& memory, int x, int y, int colour) {
  // x is clamped to 0..318 so the second point at column + 1 is still on screen. y is flipped: y =
  // 0 lands on row 199 and y = 250 on row 0.
  const int column = std::clamp(x, 0, kDrawingRight);
  const int row = kDrawingTop - std::clamp(y, 0, kDrawingTop);
  write_pixel(memory, column, row, colour);
  write_pixel(memory, column + 1, row, colour);
}

void draw_line(platform::CgaMemory& memory, DrawingPoint& from, DrawingPoint to, int colour) {
  // A line of zero length draws nothing, not even its end dot.
  if (from == to) return;
  // Plain ints: the differences of two 16-bit values and the accumulators
  // must not wrap.
  const int dx = std::abs(to.x - from.x);
  const int dy = std::abs(to.y - from.y);
  const int step_x = to.x > from.x ? 1 : -1;
  const int step_y = to.y > from.y ? 1 : -1;
  const bool x_major = dx >= dy;
  const int major = x_major ? dx : dy;
  const int minor = x_major ? dy : dx;
  int x = from.x;
  int y = from.y;
  // `a` gathers 2 * minor each step, and `b` rises by 2 * major on each minor step. From (0,0) to
  // (4,2): a = 4, b = 4, and the dots fall at (1,1), (2,1), (3,2), (4,2).
  long long a = 2LL * minor;
  long long b = major;
  for (int k = 0; k < major; ++k) {
    if (x_major) {
      x += step_x;
    } else {
      y += step_y;
    }
    if (a >= b) {
      if (x_major) {
        y += step_y;
      } else {
        x += step_x;
      }
      b += 2LL * major;
    }
    a += 2LL * minor;
    draw_dot(memory, x, y, colour);
  }
  from = to;
}

}  // namespace korvel::output

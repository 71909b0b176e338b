#pragma once

#include "korvel/output/curve_state.h"
#include "korvel/platform/video.h"

namespace korvel::output {

inline constexpr int kDrawingTop = 199;
inline constexpr int kDrawingRight = 318;  // a dot also covers the column to its right

// A dot two points wide at (x, y) in drawing coordinates, put on the edge of
// the screen when it lies outside.
void draw_dot(platform::CgaMemory& memory, int x, int y, int colour);

// Dots from the point after `from` up to `to` in exact integer steps; `from`
// ends at `to`, unclamped, so a curve that leaves the screen comes back where
// its values are.
void draw_line(platform::CgaMemory& memory, DrawingPoint& from, DrawingPoint to, int colour);

}  // namespace korvel::output

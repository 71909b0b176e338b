#pragma once

#include "korvel/platform/video.h"

namespace korvel::output {

// Points of the picture memory in its CGA layout, addressed by screen column
// (0 to 319) and row (0 at the top to 199). Points outside are ignored.
void write_pixel(platform::CgaMemory& memory, int column, int row, int colour);
int read_pixel(const platform::CgaMemory& memory, int column, int row);
// Moves every point `rows` rows up; the rows that come in at the bottom are 0.
void move_up(platform::CgaMemory& memory, int rows);

}  // namespace korvel::output

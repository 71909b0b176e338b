#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "korvel/platform/video.h"

namespace korvel::platform {

// One terminal cell showing two picture points, the upper half block drawn in
// the top point's colour on the bottom point's colour.
struct HalfBlockCell {
  std::uint8_t top = 0;
  std::uint8_t bottom = 0;
  bool operator==(const HalfBlockCell&) const = default;
};

// The picture fitted into a terminal of `columns` x `rows` cells: a whole
// enlargement when it fits at least once, else reduced so that each cell
// takes the commonest colour other than black of the points it covers (a
// thin curve stays visible). Centred; cells outside the picture are black.
class HalfBlockPicture {
 public:
  HalfBlockPicture(int columns, int rows);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  // The picture's size in cells.
  int picture_columns() const { return picture_columns_; }
  int picture_rows() const { return picture_rows_; }

  // All cells of the screen, row by row.
  std::vector<HalfBlockCell> cells(const CgaMemory& memory) const;

 private:
  int columns_, rows_;
  int picture_columns_, picture_rows_;
  std::vector<int> x_edges_, y_edges_;  // first point of each cell column / half row
};

enum class ColourDepth { kTrueColour, kPalette256 };

// The bytes that change a terminal screen showing `before` into one showing
// `after` (same size; an empty `before` redraws everything), the cursor left
// wherever the last cell was drawn.
std::string half_block_update(const std::vector<HalfBlockCell>& before,
                              const std::vector<HalfBlockCell>& after, int columns,
                              ColourDepth depth);

}  // namespace korvel::platform

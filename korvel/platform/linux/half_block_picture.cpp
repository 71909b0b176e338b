/*
 * Fits the CGA picture into terminal cells of two points each, and turns changes on screen into
 * escape sequences. The constructor picks the picture's size in cells and the cut points that map
 * each cell column and each half row onto source points. cells() uses those cut points to colour
 * each half block from CGA memory and centres the picture. half_block_update compares two cell
 * lists and sends cursor moves, colour changes and upper half blocks only for cells that differ.
 */
#include "korvel/platform/linux/half_block_picture.h"

#include <algorithm>
#include <array>

#include "korvel/platform/cga_picture.h"

namespace korvel::platform {
namespace {

// Cut points of `size` source points into `parts` pieces; each piece covers
// at least one point.
std::vector<int> edges(int size, int parts) {
  std::vector<int> cut(static_cast<std::size_t>(parts) + 1);
  // For example, edges(4, 2) gives {0, 2, 4}. With more parts than points, edges(2, 3) gives {0,
  // 0, 1, 2}, an empty piece that colour_of widens to one point.
  for (int i = 0; i <= parts; ++i) cut[static_cast<std::size_t>(i)] = i * size / parts;
  return cut;
}

// Nearest colours of the 256-colour palette's 6x6x6 cube.
constexpr std::array<int, 4> kPalette256{16, 87, 207, 231};

void append_colour(std::string& out, bool foreground, int colour, ColourDepth depth) {
  out += foreground ? "\x1b[38;" : "\x1b[48;";
  if (depth == ColourDepth::kTrueColour) {
    // Colours 0 to 3 index the CGA palette for true colour, or kPalette256 for the 256-colour
    // cube.
    const Rgb rgb = kPaletteOne[static_cast<std::size_t>(colour)];
    out += "2;" + std::to_string(rgb.red) + ';' + std::to_string(rgb.green) + ';' +
           std::to_string(rgb.blue) + 'm';
  } else {
    out += "5;" + std::to_string(kPalette256[static_cast<std::size_t>(colour)]) + 'm';
  }
}

}  // namespace

HalfBlockPicture::HalfBlockPicture(int columns, int rows)
    : columns_(std::max(columns, 1)), rows_(std::max(rows, 1)) {
  const int point_rows = 2 * rows_;
  // Each cell holds two points vertically, so the usable height is twice the rows. `whole` is the
  // largest factor that fits both ways; 0 means the picture must shrink.
  const int whole = std::min(columns_ / kCgaWidth, point_rows / kCgaHeight);
  int width = 0;
  int height = 0;
  if (whole >= 1) {
    width = whole * kCgaWidth;
    height = whole * kCgaHeight;
  } else if (columns_ * kCgaHeight <= point_rows * kCgaWidth) {
    width = columns_;
    height = std::max(1, columns_ * kCgaHeight / kCgaWidth);
  } else {
    height = point_rows;
    width = std::max(1, point_rows * kCgaWidth / kCgaHeight);
  }
  picture_columns_ = width;
  // Odd point heights round up, so the last point row still gets a cell row of its own.
  picture_rows_ = (height + 1) / 2;
  x_edges_ = edges(kCgaWidth, width);
  y_edges_ = edges(kCgaHeight, 2 * picture_rows_);
}

std::vector<HalfBlockCell> HalfBlockPicture::cells(const CgaMemory& memory) const {
  std::vector<HalfBlockCell> screen(static_cast<std::size_t>(columns_) * rows_);
  // Integer halving puts any odd leftover column or row on the right or the bottom.
  const int left = (columns_ - picture_columns_) / 2;
  const int top = (rows_ - picture_rows_) / 2;
  // The commonest colour other than black in one block of points.
  auto colour_of = [&](int column, int half_row) {
    const auto x = static_cast<std::size_t>(column);
    const auto y = static_cast<std::size_t>(half_row);
    const int x0 = x_edges_[x];
    // Empty pieces from edges() are widened to one point here.
    const int x1 = std::max(x_edges_[x + 1], x0 + 1);
    const int y0 = y_edges_[y];
    const int y1 = std::max(y_edges_[y + 1], y0 + 1);
    std::array<int, 4> count{};
    for (int row = y0; row < y1 && row < kCgaHeight; ++row) {
      for (int px = x0; px < x1; ++px)
        ++count[static_cast<std::size_t>(cga_colour(memory, px, row))];
    }
    // Black wins only when no other colour occurs, and ties keep the lower colour: counts {5, 2,
    // 2, 0} give 1.
    int best = 0;
    for (int c = 1; c < 4; ++c) {
      if (count[static_cast<std::size_t>(c)] > 0 &&
          (best == 0 ||
           count[static_cast<std::size_t>(c)] > count[static_cast<std::size_t>(best)])) {
        best = c;
      }
    }
    return static_cast<std::uint8_t>(best);
  };
  for (int r = 0; r < picture_rows_; ++r) {
    for (int c = 0; c < picture_columns_; ++c) {
      // The cell's index is shifted by the centring offsets into the full screen.
      HalfBlockCell& cell = screen[static_cast<std::size_t>(top + r) * columns_ + left + c];
      cell.top = colour_of(c, 2 * r);
      cell.bottom = colour_of(c, 2 * r + 1);
    }
  }
  return screen;
}

std::string half_block_update(const std::vector<HalfBlockCell>& before,
                              const std::vector<HalfBlockCell>& after, int columns,
                              ColourDepth depth) {
  std::string out;
  // Lists of different sizes, such as an empty `before`, redraw every cell.
  const bool everything = before.size() != after.size();
  // -1 matches no colour, so the first cell drawn always sets both colours.
  int foreground = -1;
  int background = -1;
  std::size_t cursor = after.size();  // where the next cell drawn would land; unknown
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (!everything && before[i] == after[i]) continue;
    if (cursor != i) {
      const auto row = static_cast<int>(i) / columns;
      const auto column = static_cast<int>(i) % columns;
      // The cursor position sequence counts rows and columns from 1.
      out += "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
    }
    if (after[i].top != foreground) {
      foreground = after[i].top;
      append_colour(out, true, foreground, depth);
    }
    if (after[i].bottom != background) {
      background = after[i].bottom;
      append_colour(out, false, background, depth);
    }
    // This is U+2580, the upper half block: the foreground shows the top point and the background
    // the bottom point.
    out += "\u2580";
    // After the last column the terminal waits to wrap; position afresh.
    cursor = (static_cast<int>(i) % columns == columns - 1) ? after.size() : i + 1;
  }
  return out;
}

}  // namespace korvel::platform

/*
 * Draws lines, rectangles, 8x8 text and single pixels into the frame buffer in the current colour,
 * which set_color keeps within 0..15. Rectangles are four line calls, and text is one glyph bit
 * test per pixel, so every pixel drawn passes through screen_.set.
 */
#include "pelira/core/graph.h"

#include <cstdlib>

#include "pelira/core/font.h"

namespace pelira {

void Graph::line(int x1, int y1, int x2, int y2) {
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int step_x = x1 < x2 ? 1 : -1;
  const int step_y = y1 < y2 ? 1 : -1;
  // Bresenham error term with dx positive and dy negative; both tests can pass in one pass, which
  // makes a diagonal step. For example, (0,0) to (2,1) plots (0,0), (1,1), (2,1).
  int error = dx + dy;
  for (;;) {
    screen_.set(x1, y1, colour_);
    if (x1 == x2 && y1 == y2) return;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x1 += step_x;
    }
    if (twice <= dx) {
      error += dx;
      y1 += step_y;
    }
  }
}

void Graph::rectangle(int left, int top, int right, int bottom) {
  line(left, top, right, top);
  line(right, top, right, bottom);
  line(right, bottom, left, bottom);
  line(left, bottom, left, top);
}

void Graph::out_text_xy(int x, int y, std::string_view text) {
  constexpr int kCell = 8;
  for (const char byte : text) {
    const Glyph& glyph = mik_glyph(static_cast<std::uint8_t>(byte));
    for (int row = 0; row < kCell; ++row) {
      for (int column = 0; column < kCell; ++column) {
        // Bit 7 of each row byte is the leftmost column.
        if ((glyph[row] & (0x80 >> column)) != 0) screen_.set(x + column, y + row, colour_);
      }
    }
    x += kCell;
  }
}

void Graph::put_pixel(int x, int y, int colour) {
  screen_.set(x, y, static_cast<std::uint8_t>(colour & 0x0F));
}

}  // namespace pelira

/*
 * Draws a run's curves on the graphics screen. point scales the X value once, then handles each
 * non-empty Y entry. A Y entry gets a dot in dot mode, at the first point of a run, or when its
 * curve has not been placed since the last start run; otherwise it gets a line from where that
 * curve last stood. curves_ carries these facts from one call to the next. draw_grid, draw_x_axis
 * and draw_y_axis draw the frame, its ticks and the axes in the figure colour.
 */
#include "korvel/output/display.h"

#include <array>

#include "korvel/output/drawing.h"
#include "korvel/output/scaling.h"

namespace korvel::output {
namespace {

constexpr Real kWidthFactor = Real::from_bits(0x441F0000);   // 318
constexpr Real kHeightFactor = Real::from_bits(0x43C78000);  // 199.5
// Colours for Y entries 1 to 4; entries 1 and 4 share colour 1.
constexpr std::array<int, 4> kColours = {1, 2, 3, 1};
constexpr int kFigureColour = 3;

}  // namespace

// Always returns true. If X cannot be scaled, no Y entry is drawn and the screen is not refreshed,
// yet first_point is still set.
bool Display::point(const PlotFrame& frame, std::uint8_t) {
  const ResolvedPlotEntry& x_entry = frame.entries[0];
  const auto x = scale(frame.value(0), x_entry.minimum, x_entry.maximum, kWidthFactor, text_);
  if (x) {
    for (int entry = 1; entry < kPlotEntryCount; ++entry) draw_entry(frame, entry, *x);
    screen_.refresh();
  }
  curves_.first_point = true;
  return true;
}

void Display::draw_entry(const PlotFrame& frame, int entry, std::int16_t x) {
  const ResolvedPlotEntry& e = frame.entries[static_cast<std::size_t>(entry)];
  if (e.empty()) return;
  const auto y = scale(frame.value(entry), e.minimum, e.maximum, kHeightFactor, text_);
  if (!y) return;
  const std::size_t k = static_cast<std::size_t>(entry - 1);
  const int colour = kColours[k];
  const DrawingPoint here{x, *y};
  // Dot mode leaves last_plotted and placed alone. After a run in dot mode, the first line in line
  // mode therefore starts from wherever the curve stood before.
  if (dot_display_ || !curves_.first_point || !curves_.placed[k]) {
    if (!dot_display_) {
      curves_.last_plotted[k] = here;
      curves_.placed[k] = true;
    }
    draw_dot(screen_.memory(), here.x, here.y, colour);
    return;
  }
  draw_line(screen_.memory(), curves_.last_plotted[k], here, colour);
}

// Draws the border as four edges in turn: column 0, row 199, column 319, then row 0. Ticks fall
// every 20 rows from 20 to 180 on the column edges and every 32 columns from 32 to 288 on the row
// edges. The title goes at cursor row 1, column 33.
void draw_grid(GraphicsScreen& screen) {
  platform::CgaMemory& m = screen.memory();
  const int c = kFigureColour;
  for (int y = 0; y <= 199; ++y) {
    draw_dot(m, 0, y, c);
    if (y % 20 == 0 && y >= 20 && y <= 180) {
      for (int x = 1; x <= 5; ++x) draw_dot(m, x, y, c);
    }
  }
  for (int x = 0; x <= 319; ++x) {
    draw_dot(m, x, 199, c);
    if (x % 32 == 0 && x >= 32 && x <= 288) {
      for (int y = 198; y >= 194; --y) draw_dot(m, x, y, c);
    }
  }
  for (int y = 199; y >= 1; --y) {
    draw_dot(m, 319, y, c);
    if (y % 20 == 0 && y >= 20 && y <= 180) {
      for (int x = 318; x >= 315; --x) draw_dot(m, x, y, c);
    }
  }
  for (int x = 319; x >= 1; --x) {
    draw_dot(m, x, 0, c);
    if (x % 32 == 0 && x >= 32 && x <= 288) {
      for (int y = 1; y <= 5; ++y) draw_dot(m, x, y, c);
    }
  }
  screen.set_cursor(1, 33);
  screen.teletype("KORVEL", kFigureColour);
}

void draw_x_axis(GraphicsScreen& screen) {
  // The X axis runs along row 100, from column 0 to 318.
  for (int x = 0; x <= 318; ++x) draw_dot(screen.memory(), x, 100, kFigureColour);
  screen.refresh();
}

void draw_y_axis(GraphicsScreen& screen) {
  // The Y axis runs down column 160, across all 200 rows.
  for (int y = 0; y <= 199; ++y) draw_dot(screen.memory(), 160, y, kFigureColour);
  screen.refresh();
}

}  // namespace korvel::output

#pragma once

#include "korvel/output/curve_state.h"
#include "korvel/output/graphics_screen.h"
#include "korvel/output/point_device.h"

namespace korvel {
class TextIo;
}

namespace korvel::output {

// The graphics display: the graphics point of every output point in the
// display and results file modes. Y1 to Y4 are drawn in the colours 1, 2, 3
// and 1; each curve is joined by lines, or left as dots while the dot display
// switch is on.
class Display : public PointDevice {
 public:
  Display(GraphicsScreen& screen, CurveState& curves, const bool& dot_display, TextIo& text)
      : screen_(screen), curves_(curves), dot_display_(dot_display), text_(text) {}

  [[nodiscard]] bool point(const PlotFrame& frame, std::uint8_t output_mode) override;

 private:
  void draw_entry(const PlotFrame& frame, int entry, std::int16_t x);

  GraphicsScreen& screen_;
  CurveState& curves_;
  const bool& dot_display_;
  TextIo& text_;
};

// The figures of GD, X and Y, drawn in colour 3.
void draw_grid(GraphicsScreen& screen);
void draw_x_axis(GraphicsScreen& screen);
void draw_y_axis(GraphicsScreen& screen);

}  // namespace korvel::output

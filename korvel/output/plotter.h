#pragma once

#include <cstdint>
#include <string_view>

#include "korvel/output/point_device.h"
#include "korvel/platform/byte_stream.h"

namespace korvel {
class TextIo;
}

namespace korvel::output {

// The pen plotter on the serial port, spoken to in HP-GL and never listened
// to. User units 0 to 10000 in both directions.
class Plotter : public PointDevice {
 public:
  Plotter(platform::SerialPort& port, TextIo& text) : port_(port), text_(text) {}

  // The port set up anew, the plotter reset, scaled and its pen put away.
  void initialise();
  void pen_up();
  // Scaling and pen `pen` for the line of one Y entry.
  void select_line_pen(int pen);
  // The framed square with its ticks (after initialise()).
  void draw_frame();
  // Lines across the middle; they rely on an earlier initialisation.
  void draw_x_axis();
  void draw_y_axis();

  // Mode 7: a dot with pen 1 for every Y entry; modes 9 to 12: the line of
  // Y entry mode - 8.
  [[nodiscard]] bool point(const PlotFrame& frame, std::uint8_t output_mode) override;

 private:
  void send(std::string_view text);
  void send_number(std::int16_t n);
  void send_point(std::int16_t x, std::int16_t y);
  void send_pen_down_point(std::int16_t x, std::int16_t y);
  bool scaled(const PlotFrame& frame, int entry, std::int16_t& out);

  platform::SerialPort& port_;
  TextIo& text_;
};

}  // namespace korvel::output

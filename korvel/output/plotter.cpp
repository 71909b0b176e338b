/*
 * Drives an HP-GL pen plotter by sending command text one byte at a time over the serial port;
 * nothing is read back. initialise resets the plotter and sets its scaling points. The frame, the
 * axes and the points then work in user units 0 to 10000 on both axes. point scales the X entry
 * and the chosen Y entries into those units. In mode 7 it dots each Y entry with pen 1; in modes 9
 * to 12 it sends one Y entry's point with the pen left down, so successive calls draw its line.
 */
#include "korvel/output/plotter.h"

#include <string>

#include "korvel/output/plot_entry.h"
#include "korvel/output/scaling.h"

namespace korvel::output {
namespace {

constexpr Real kUserUnits = Real::from_bits(0x469C4000);  // 10000
// SC maps user units 0..10000 onto both axes, and SP1 takes pen 1.
constexpr std::string_view kSelectPen1 = "SP1;SC0,10000,0,10000;\r";
constexpr int kTick = 100;
constexpr int kTickSpacing = 1000;
constexpr int kSide = 10000;

}  // namespace

void Plotter::send(std::string_view text) {
  for (const char c : text) port_.send(static_cast<std::uint8_t>(c));
}

void Plotter::send_number(std::int16_t n) {
  // Numbers go out as plain decimal text, with a minus sign when negative.
  send(std::to_string(n));
}

void Plotter::send_point(std::int16_t x, std::int16_t y) {
  send("PA");
  send_number(x);
  send(",");
  send_number(y);
  send(";\r");
}

void Plotter::send_pen_down_point(std::int16_t x, std::int16_t y) {
  send("PD;");
  send_point(x, y);
}

void Plotter::initialise() {
  port_.initialise();
  // IP sets the plotter-unit corners that the later SC user scaling is laid over.
  send("IN;IP1500,1000,9540,7020;SP;\r");
}

void Plotter::pen_up() {
  send("PU;\r");
}

void Plotter::select_line_pen(int pen) {
  send("SC0,10000,0,10000;SP");
  send_number(static_cast<std::int16_t>(pen));
  send(";\r");
}

void Plotter::draw_frame() {
  send(kSelectPen1);
  // The pen is raised and moved to the origin, where the outline starts.
  send("PU0,0,0,0;\r");
  send("PD;\r");
  // Each tick goes to its base, out to its tip, and back with the pen down. So the outline between
  // two bases is drawn as well.
  const auto tick = [this](int ax, int ay, int bx, int by) {
    send_pen_down_point(static_cast<std::int16_t>(ax), static_cast<std::int16_t>(ay));
    send_pen_down_point(static_cast<std::int16_t>(bx), static_cast<std::int16_t>(by));
    send_pen_down_point(static_cast<std::int16_t>(ax), static_cast<std::int16_t>(ay));
  };
  // Together the four loops go up the left edge, right along the top, down the right edge and left
  // along the bottom, closing at (0,0). Every 1000 units a tick of 100 points inward.
  for (int y = kTickSpacing; y <= kSide; y += kTickSpacing) tick(0, y, kTick, y);
  for (int x = kTickSpacing; x <= kSide; x += kTickSpacing) tick(x, kSide, x, kSide - kTick);
  for (int y = kSide - kTickSpacing; y >= 0; y -= kTickSpacing) tick(kSide, y, kSide - kTick, y);
  for (int x = kSide - kTickSpacing; x >= 0; x -= kTickSpacing) tick(x, 0, x, kTick);
  pen_up();
}

void Plotter::draw_x_axis() {
  send(kSelectPen1);
  send("PU;SP1;PA0,5000;PD;PA10000,5000;PU;");
}

void Plotter::draw_y_axis() {
  send(kSelectPen1);
  send("PU;SP1;PA5000,0;PD;PA5000,10000;PU;");
}

bool Plotter::scaled(const PlotFrame& frame, int entry, std::int16_t& out) {
  const ResolvedPlotEntry& e = frame.entries[static_cast<std::size_t>(entry)];
  const auto v = scale(frame.value(entry), e.minimum, e.maximum, kUserUnits, text_);
  if (!v) return false;
  out = *v;
  return true;
}

bool Plotter::point(const PlotFrame& frame, std::uint8_t output_mode) {
  const bool points = output_mode == mode::kPlotterPoints;
  // In dot mode pen 1 and the scaling are sent again for every point.
  if (points) send(kSelectPen1);
  std::int16_t x = 0;
  // If X cannot be scaled the whole point is skipped, but true is still returned, so the run goes
  // on.
  if (!scaled(frame, 0, x)) return true;
  // Mode 10 gives first = last = 2, that is Y entry 2 only. Mode 7 covers entries 1 to
  // kPlotEntryCount - 1.
  const int first = points ? 1 : output_mode - mode::kPlotterLineBase;
  const int last = points ? kPlotEntryCount - 1 : first;
  for (int entry = first; entry <= last; ++entry) {
    if (frame.entries[static_cast<std::size_t>(entry)].empty()) continue;
    std::int16_t y = 0;
    // Below the range by 1.5 units or more the point is left out.
    if (!scaled(frame, entry, y) || y < 0) continue;
    send_point(x, y);
    // Pen down then up leaves a dot. In line modes the pen stays down, so the next PA draws a
    // stroke to the next point.
    send(points ? "PD;\r"
                  "PU;\r"
                : "PD;\r");
  }
  return true;
}

}  // namespace korvel::output

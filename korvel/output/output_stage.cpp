#include "korvel/output/output_stage.h"

#include "korvel/output/numeric_line.h"
#include "korvel/output/print_plot_line.h"

namespace korvel::output {

bool OutputStage::in_window(const PlotFrame& frame) const {
  const ResolvedPlotEntry& x_entry = frame.entries[0];
  if (x_entry.empty()) return false;
  const Real x = frame.value(0);
  return compare(x, x_entry.minimum) != Order::kLess &&
         compare(x, x_entry.maximum) != Order::kGreater;
}

bool OutputStage::step(const PlotFrame& frame, std::uint8_t output_mode, std::int16_t interval,
                       std::int16_t& counter) {
  if (!in_window(frame)) return true;
  // The counter is a 16-bit word: it wraps like one.
  counter = static_cast<std::int16_t>(counter - 1);
  if (counter > 0) return true;
  counter = interval;
  return to_device(frame, output_mode);
}

bool OutputStage::to_device(const PlotFrame& frame, std::uint8_t output_mode) {
  PointDevice* device = nullptr;
  switch (output_mode) {
    case mode::kNumeric:
      numeric_line(frame, text_);
      return true;
    case mode::kPrintPlot:
      print_plot_line(frame, text_);
      return true;
    case mode::kDisplay:
      device = devices_.display;
      break;
    case mode::kResultsFile:
      device = devices_.results_file;
      break;
    default:
      if (output_mode == mode::kPlotterPoints ||
          (output_mode > mode::kPlotterLineBase && output_mode <= mode::kPlotterLineBase + 4)) {
        device = devices_.plotter;
      }
      break;
  }
  // A mode without a device in this run (no results file outside SF, none at
  // all in the tests and benchmarks) drops the point.
  return device == nullptr || device->point(frame, output_mode);
}

}  // namespace korvel::output

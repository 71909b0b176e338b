#pragma once

#include "korvel/output/plot_entry.h"

namespace korvel::output {

// A device that takes whole output points: the graphics display, the plotter
// and the results file. Each one reads the entries it needs from the frame.
class PointDevice {
 public:
  virtual ~PointDevice() = default;
  // Returns false when the device could not take the point (a full disk).
  [[nodiscard]] virtual bool point(const PlotFrame& frame, std::uint8_t output_mode) = 0;
};

// The point devices of a run. A device left null drops the points of its
// output modes (the results file exists only during SF).
struct PointDevices {
  PointDevice* display = nullptr;
  PointDevice* plotter = nullptr;
  PointDevice* results_file = nullptr;
};

}  // namespace korvel::output

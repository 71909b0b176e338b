#pragma once

#include <cstdint>

#include "korvel/output/plot_entry.h"
#include "korvel/output/point_device.h"

namespace korvel {
class TextIo;
}

namespace korvel::output {

// Decides whether the present step is an output point (X window, then the
// interval counter) and hands it to the device of the output mode. Returns
// false only when the device failed (results file full). Every n-th step
// inside the window is an output point, n the output interval, the first one
// always (the counter starts at 0; intervals 0 and 1 both mean every step).
class OutputStage {
 public:
  OutputStage(TextIo& text, const PointDevices& devices) : text_(text), devices_(devices) {}

  [[nodiscard]] bool step(const PlotFrame& frame, std::uint8_t output_mode, std::int16_t interval,
                          std::int16_t& counter);

 private:
  bool in_window(const PlotFrame& frame) const;
  [[nodiscard]] bool to_device(const PlotFrame& frame, std::uint8_t output_mode);

  TextIo& text_;
  PointDevices devices_;
};

}  // namespace korvel::output

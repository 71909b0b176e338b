#pragma once

#include <string>

#include "korvel/output/curve_state.h"
#include "korvel/output/point_device.h"
#include "korvel/platform/calendar.h"
#include "korvel/platform/drawn_points.h"

namespace korvel::output {

// The graphics display, with every point it is handed also told to the host
// as a results file's records (a heading at each run's first point), the
// numbers in the same text SN prints. Runs reach it only where the host
// listens (`points` names a listener).
class RecordedDisplay : public PointDevice {
 public:
  RecordedDisplay(PointDevice& display, const CurveState& curves,
                  platform::DrawnPoints* const& points, platform::Calendar& calendar,
                  const std::string& model_file_name)
      : display_(display),
        curves_(curves),
        points_(points),
        calendar_(calendar),
        model_file_name_(model_file_name) {}

  [[nodiscard]] bool point(const PlotFrame& frame, std::uint8_t output_mode) override;

 private:
  PointDevice& display_;
  const CurveState& curves_;
  platform::DrawnPoints* const& points_;
  platform::Calendar& calendar_;
  const std::string& model_file_name_;
};

}  // namespace korvel::output

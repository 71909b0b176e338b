#pragma once

#include <string_view>

namespace korvel::platform {

// Told each output point a run hands the picture, as the records a results
// file of that run would hold, so that a host that can draw a labelled plot
// (a web page) can offer the run's numbers. Only the latest run matters to it.
class DrawnPoints {
 public:
  virtual ~DrawnPoints() = default;
  // A run's first point is coming: its results file's heading records.
  virtual void run_begun(std::string_view heading) = 0;
  // One data record per point, in the program's own number text.
  virtual void point_drawn(std::string_view record) = 0;
};

}  // namespace korvel::platform

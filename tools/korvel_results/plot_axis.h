#pragma once

#include <optional>
#include <string>

namespace korvel::tools {

// An axis with round tick values: the least step of 1, 2 or 5 times a power
// of ten not below an eighth of the data's range, from the largest multiple
// of the step at or below the least value to the least multiple at or above
// the greatest. The ticks are first + i * step for i from 0 to intervals.
struct PlotAxis {
  double first = 0;
  double step = 1;
  int intervals = 1;
  int power = 0;  // of ten in the step

  double tick(int i) const;
  double last() const { return tick(intervals); }
  // A tick's number with as many decimals as the step needs, in
  // scientific form when plain decimals would be long.
  std::string label(int i) const;
};

// The axis over [low, high]; a single value gets an axis around it. Nothing
// when the range is beyond what an axis's numbers can hold.
std::optional<PlotAxis> round_axis(double low, double high);

}  // namespace korvel::tools

#include "tools/korvel_results/plot_axis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace korvel::tools {
namespace {

std::vector<std::string> labels(const PlotAxis& axis) {
  std::vector<std::string> out;
  for (int i = 0; i <= axis.intervals; ++i) out.push_back(axis.label(i));
  return out;
}

// The ticks are whole multiples of a step of 1, 2 or 5 times a power of ten,
// the first at or below the least value and the last at or above the
// greatest, and their numbers are written as they are.
TEST(PlotAxis, TicksAreRoundAndCoverTheData) {
  struct Case {
    double low;
    double high;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {0, 1, {"0", "0.2", "0.4", "0.6", "0.8", "1.0"}},
      {-0.3811, 10, {"-2", "0", "2", "4", "6", "8", "10"}},
      {0.5, 0.5, {"0.44", "0.46", "0.48", "0.50", "0.52", "0.54", "0.56"}},
      {0, 0, {"-1.0", "-0.5", "0", "0.5", "1.0"}},
      {-150, -2.5e-3, {"-160", "-140", "-120", "-100", "-80", "-60", "-40", "-20", "0"}},
      {1e-9, 3.5e-9, {"1.0e-09", "1.5e-09", "2.0e-09", "2.5e-09", "3.0e-09", "3.5e-09"}},
      {0, 3e12, {"0", "5.0e+11", "1.0e+12", "1.5e+12", "2.0e+12", "2.5e+12", "3.0e+12"}},
      {-1e300, 1e300, {"-1.0e+300", "-5.0e+299", "0", "5.0e+299", "1.0e+300"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.low) + " to " + std::to_string(c.high));
    const auto axis = round_axis(c.low, c.high);
    ASSERT_TRUE(axis);
    EXPECT_EQ(labels(*axis), c.labels);
    const double mantissa = axis->step / std::pow(10.0, axis->power);
    EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 ||
                std::abs(mantissa - 5) < 1e-9)
        << mantissa;
    EXPECT_LE(axis->tick(0), c.low);
    EXPECT_GE(axis->last(), c.high);
    // No tick wasted beyond a range of the data on either side.
    if (c.low < c.high) {
      EXPECT_GT(axis->tick(1), c.low);
      EXPECT_LT(axis->tick(axis->intervals - 1), c.high);
    }
  }
}

TEST(PlotAxis, RangesBeyondTheNumbersAreRefused) {
  EXPECT_FALSE(round_axis(-1.5e308, 1.5e308));
  EXPECT_FALSE(round_axis(0, INFINITY));
  EXPECT_FALSE(round_axis(NAN, 1));
}

}  // namespace
}  // namespace korvel::tools

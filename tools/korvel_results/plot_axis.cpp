#include "tools/korvel_results/plot_axis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace korvel::tools {
namespace {

// The step is the least round one not below an eighth of the range.
constexpr double kIntervals = 8;
// Plain decimals up to this many digits before or after the point.
constexpr int kPlainDigits = 6;

}  // namespace

double PlotAxis::tick(int i) const {
  // From whole multiples, so that rounding errors do not add up.
  return (std::round(first / step) + i) * step;
}

std::string PlotAxis::label(int i) const {
  const double value = tick(i);
  if (value == 0) return "0";
  const double largest = std::max(std::abs(first), std::abs(last()));
  const int digits_before = largest < 1 ? 1 : static_cast<int>(std::floor(std::log10(largest))) + 1;
  char text[64];
  if (power >= -kPlainDigits && digits_before <= kPlainDigits) {
    std::snprintf(text, sizeof text, "%.*f", std::max(0, -power), value);
  } else {
    // As many digits as the largest tick needs to tell the steps apart.
    const int exponent = static_cast<int>(std::floor(std::log10(largest)));
    std::snprintf(text, sizeof text, "%.*e", std::max(0, exponent - power), value);
  }
  return text;
}

std::optional<PlotAxis> round_axis(double low, double high) {
  if (!std::isfinite(low) || !std::isfinite(high) || low > high) return std::nullopt;
  if (low == high) {
    const double around = low == 0 ? 1 : std::abs(low) / 10;
    low -= around;
    high += around;
  }
  const double raw = (high - low) / kIntervals;
  if (!std::isfinite(raw) || raw <= 0) return std::nullopt;
  PlotAxis axis;
  axis.power = static_cast<int>(std::floor(std::log10(raw)));
  const double unit = std::pow(10.0, axis.power);
  const double mantissa = raw / unit;
  const double multiple = mantissa <= 1 ? 1 : mantissa <= 2 ? 2 : mantissa <= 5 ? 5 : 10;
  if (multiple == 10) ++axis.power;
  axis.step = multiple * unit;
  const double first = std::floor(low / axis.step);
  const double last = std::ceil(high / axis.step);
  axis.first = first * axis.step;
  axis.intervals = static_cast<int>(last - first);
  if (!std::isfinite(axis.step) || axis.step <= 0 || !std::isfinite(axis.first) ||
      !std::isfinite(axis.last()) || !std::isfinite(axis.last() - axis.first) ||
      axis.intervals < 1) {
    return std::nullopt;
  }
  return axis;
}

}  // namespace korvel::tools

/*
 * Reads an option's value digit by digit, within bounds.
 */
#include "tools/converter_io/option_number.h"

namespace korvel::tools {

std::optional<int> option_number(std::string_view text, int low, int high) {
  // With at most six digits the value stays below 1000000, so the accumulation cannot overflow an
  // int.
  if (text.empty() || text.size() > 6) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace korvel::tools

/*
 * Holds the shared pseudo-random generator and the decimal conversions. R maps the high 32 bits of
 * state times n onto 0..n-1, and it advances the state even when n <= 0.
 */
#include "pelira/core/numeric.h"

namespace pelira {

int Random::R(int n) {
  // Linear congruential step; the upper bits scale to the range.
  state_ = state_ * 134775813u + 1u;
  if (n <= 0) return 0;
  return static_cast<int>((static_cast<std::uint64_t>(state_) * static_cast<std::uint32_t>(n)) >>
                          32);
}

TextToInteger text_to_integer(std::string_view text) {
  constexpr long kLimit = 32767;  // 16-bit signed
  size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  // Empty or sign-only text fails one past its end; for example, "-" gives error_pos 2.
  if (pos == text.size()) return {0, static_cast<int>(pos) + 1};
  long magnitude = 0;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c < '0' || c > '9') return {0, static_cast<int>(pos) + 1};
    magnitude = magnitude * 10 + (c - '0');
    // Accepts -32768 but not 32768; checking after each digit keeps the magnitude small.
    if (magnitude > kLimit + (negative ? 1 : 0)) return {0, static_cast<int>(pos) + 1};
  }
  return {static_cast<int>(negative ? -magnitude : magnitude), 0};
}

std::string integer_to_text(int value) {
  return std::to_string(value);
}

}  // namespace pelira

#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace pelira {

// Nearest integer, halves away from zero.
inline int Round(double x) {
  return static_cast<int>(std::lround(x));
}

// R(n): a pseudo-random integer uniformly distributed over 0 .. n-1. One generator, seeded
// with a fixed value when the program starts and never reseeded.
class Random {
 public:
  static constexpr std::uint32_t kSeed = 0x2545F491u;

  int R(int n);

 private:
  std::uint32_t state_ = kSeed;
};

// A signed decimal integer; `error_pos` is 0 when the whole text converted, otherwise the
// 1-based position of the first character that did not (past the end for an empty text).
struct TextToInteger {
  int value;
  int error_pos;
};
TextToInteger text_to_integer(std::string_view text);

std::string integer_to_text(int value);

}  // namespace pelira

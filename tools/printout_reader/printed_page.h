#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace korvel::tools {

// Positions on the paper are in printer dots: 1/120 inch across (the
// double-density bit image), 1/72 inch down (one needle).
inline constexpr int kDotsPerInchAcross = 120;
inline constexpr int kDotsPerInchDown = 72;

enum class Paper : std::uint8_t { kA4, kLetter };

struct PaperSize {
  int width_dots = 0;
  int height_dots = 0;
  double width_points = 0;
  double height_points = 0;
};
PaperSize paper_size(Paper paper);

// A character as the printer struck it; `x`, `y` is the top left of its cell
// (0.1 inch wide, the print head's top needle).
struct PrintedCharacter {
  int x = 0;
  int y = 0;
  std::string utf8;
};

// One sheet: its characters and the dots of its bit images, one byte per
// dot position (0 or 1), row by row; `dots` stays empty on a sheet without
// any.
struct PrintedPage {
  int width = 0;
  int height = 0;
  std::vector<PrintedCharacter> characters;
  std::vector<std::uint8_t> dots;

  bool dot(int x, int y) const {
    return !dots.empty() && dots[static_cast<std::size_t>(y) * width + x] != 0;
  }
};

}  // namespace korvel::tools

#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "korvel/platform/video.h"

namespace korvel::platform {

struct Rgb {
  std::uint8_t red, green, blue;
};

// Palette 1 on black as the colour card showed it: black, cyan, magenta, white.
inline constexpr std::array<Rgb, 4> kPaletteOne{
    {{0x00, 0x00, 0x00}, {0x55, 0xFF, 0xFF}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0xFF}}};

// The colour (0 to 3) of the point in column x and screen row `row`.
inline int cga_colour(const CgaMemory& memory, int x, int row) {
  const std::size_t offset = static_cast<std::size_t>(row & 1) * kCgaOddRowOffset +
                             static_cast<std::size_t>(row >> 1) * (kCgaWidth / 4) +
                             static_cast<std::size_t>(x >> 2);
  return (memory[offset] >> (6 - 2 * (x & 3))) & 3;
}

// The picture as one colour index per point, row by row from the top.
using CgaPixels = std::array<std::uint8_t, static_cast<std::size_t>(kCgaWidth) * kCgaHeight>;
CgaPixels cga_pixels(const CgaMemory& memory);

// The picture as red, green, blue and opaque alpha bytes per point, row by
// row from the top, as a page's canvas takes it; `rgba` is reused.
void cga_rgba(const CgaMemory& memory, std::vector<std::uint8_t>& rgba);

}  // namespace korvel::platform

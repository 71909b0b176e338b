/*
 * Unpacks the interleaved CGA memory into a picture, row by row from the top, either as colour
 * indices or as RGBA bytes coloured by palette 1.
 */
#include "korvel/platform/cga_picture.h"

namespace korvel::platform {

CgaPixels cga_pixels(const CgaMemory& memory) {
  CgaPixels pixels{};
  std::size_t i = 0;
  for (int row = 0; row < kCgaHeight; ++row) {
    for (int x = 0; x < kCgaWidth; ++x) {
      pixels[i++] = static_cast<std::uint8_t>(cga_colour(memory, x, row));
    }
  }
  return pixels;
}

void cga_rgba(const CgaMemory& memory, std::vector<std::uint8_t>& rgba) {
  // Four bytes per point; a vector reused at the same size is not reallocated.
  rgba.resize(static_cast<std::size_t>(kCgaWidth) * kCgaHeight * 4);
  std::size_t at = 0;
  for (int row = 0; row < kCgaHeight; ++row) {
    for (int x = 0; x < kCgaWidth; ++x) {
      const Rgb colour = kPaletteOne[static_cast<std::size_t>(cga_colour(memory, x, row))];
      rgba[at++] = colour.red;
      rgba[at++] = colour.green;
      rgba[at++] = colour.blue;
      rgba[at++] = 0xFF;
    }
  }
}

}  // namespace korvel::platform

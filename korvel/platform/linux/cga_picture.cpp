/*
 * Unpacks CGA memory into one colour index, 0 to 3, per point, row by row from the top.
 */
#include "korvel/platform/linux/cga_picture.h"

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

}  // namespace korvel::platform

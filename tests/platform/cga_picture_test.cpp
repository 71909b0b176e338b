#include "korvel/platform/cga_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace korvel::platform {
namespace {

// A page draws these bytes as they are: every point opaque, in palette 1.
TEST(CgaPicture, RgbaHoldsEveryPointInThePaletteAndOpaque) {
  CgaMemory memory{};
  memory[0] = 0x1B;                         // row 0, x 0..3: colours 0, 1, 2, 3
  memory[0x2000] = 0x80;                    // row 1, x 0: colour 2
  std::vector<std::uint8_t> rgba(7, 0xAA);  // reused: its old size and bytes do not matter
  cga_rgba(memory, rgba);
  ASSERT_EQ(rgba.size(), std::size_t{kCgaWidth} * kCgaHeight * 4);
  struct Case {
    int x, row;
    std::uint8_t red, green, blue;
  } cases[] = {
      {0, 0, 0x00, 0x00, 0x00}, {1, 0, 0x55, 0xFF, 0xFF}, {2, 0, 0xFF, 0x55, 0xFF},
      {3, 0, 0xFF, 0xFF, 0xFF}, {0, 1, 0xFF, 0x55, 0xFF}, {319, 199, 0x00, 0x00, 0x00},
  };
  for (const Case& c : cases) {
    const std::size_t at = (static_cast<std::size_t>(c.row) * kCgaWidth + c.x) * 4;
    EXPECT_EQ(rgba[at], c.red) << c.x << "," << c.row;
    EXPECT_EQ(rgba[at + 1], c.green) << c.x << "," << c.row;
    EXPECT_EQ(rgba[at + 2], c.blue) << c.x << "," << c.row;
    EXPECT_EQ(rgba[at + 3], 0xFF) << c.x << "," << c.row;
  }
}

}  // namespace
}  // namespace korvel::platform

/*
 * Addresses CGA memory of two bits per point, four points to a byte, with even rows in the first
 * bank and odd rows kCgaOddRowOffset further on. Reads and writes off screen are ignored. move_up
 * scrolls whole byte rows.
 */
#include "korvel/output/picture.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace korvel::output {
namespace {

// With a width of 320 this is 80 bytes per row in each bank.
constexpr int kBytesPerRow = platform::kCgaWidth / 4;

bool on_screen(int column, int row) {
  return column >= 0 && column < platform::kCgaWidth && row >= 0 && row < platform::kCgaHeight;
}

std::size_t offset_of(int column, int row) {
  // Row 5, column 10 is in the odd bank, two rows of that bank in, at byte 2: odd offset + 2 *
  // kBytesPerRow + 2.
  return static_cast<std::size_t>((row & 1) * static_cast<int>(platform::kCgaOddRowOffset) +
                                  (row >> 1) * kBytesPerRow + column / 4);
}

int shift_of(int column) {
  // Column 0 takes the top two bits (shift 6) and column 3 the bottom two (shift 0).
  return (3 - column % 4) * 2;
}

}  // namespace

void write_pixel(platform::CgaMemory& memory, int column, int row, int colour) {
  if (!on_screen(column, row)) return;
  std::uint8_t& byte = memory[offset_of(column, row)];
  const int shift = shift_of(column);
  // The point's two bits are cleared first, and the colour is masked to 0..3, so no other point in
  // the byte changes.
  byte = static_cast<std::uint8_t>((byte & ~(3 << shift)) | ((colour & 3) << shift));
}

int read_pixel(const platform::CgaMemory& memory, int column, int row) {
  if (!on_screen(column, row)) return 0;
  return (memory[offset_of(column, row)] >> shift_of(column)) & 3;
}

// A row's points are whole bytes of one bank, so rows move as bytes.
void move_up(platform::CgaMemory& memory, int rows) {
  // Rows are visited top down. For a positive count each source row lies below its destination and
  // is copied before it is overwritten.
  for (int row = 0; row < platform::kCgaHeight; ++row) {
    std::uint8_t* to = memory.data() + offset_of(0, row);
    const int from = row + rows;
    // A row whose source falls off the bottom is filled with 0.
    if (from >= 0 && from < platform::kCgaHeight) {
      std::memcpy(to, memory.data() + offset_of(0, from), kBytesPerRow);
    } else {
      std::memset(to, 0, kBytesPerRow);
    }
  }
}

}  // namespace korvel::output

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pelira {

// The picture of the graphics mode: one palette index (0..15) per pixel, rows top to bottom.
class FrameBuffer {
 public:
  FrameBuffer(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  std::uint8_t at(int x, int y) const { return pixels_[index(x, y)]; }
  // Points outside the picture are dropped: drawing is always clipped to the screen.
  void set(int x, int y, std::uint8_t colour) {
    if (contains(x, y)) pixels_[index(x, y)] = colour;
  }
  void fill(std::uint8_t colour);
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  bool operator==(const FrameBuffer&) const = default;

 private:
  size_t index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }

  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace pelira

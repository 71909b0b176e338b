/*
 * Holds width*height pixels, all 0 at first, with the count taken in size_t; fill paints every
 * pixel.
 */
#include "pelira/core/frame_buffer.h"

#include <algorithm>

namespace pelira {

FrameBuffer::FrameBuffer(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, 0) {}

void FrameBuffer::fill(std::uint8_t colour) {
  std::fill(pixels_.begin(), pixels_.end(), colour);
}

}  // namespace pelira

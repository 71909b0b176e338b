#pragma once

#include <cstdint>
#include <string_view>

#include "pelira/core/frame_buffer.h"

namespace pelira {

inline constexpr int kBlack = 0;
inline constexpr int kLightGray = 7;
inline constexpr int kWhite = 15;

// The drawing services the demonstrator relies on: the viewport is the whole
// screen, clipping is on, texts use the 8x8 font left- and top-aligned.
class Graph {
 public:
  explicit Graph(FrameBuffer& screen) : screen_(screen) {}

  int max_x() const { return screen_.width() - 1; }
  int max_y() const { return screen_.height() - 1; }
  void set_color(int colour) { colour_ = static_cast<std::uint8_t>(colour & 0x0F); }
  int color() const { return colour_; }

  // Both end points are drawn.
  void line(int x1, int y1, int x2, int y2);
  void rectangle(int left, int top, int right, int bottom);
  // Text of MIK bytes, 8 pixels per character.
  void out_text_xy(int x, int y, std::string_view text);
  void put_pixel(int x, int y, int colour);
  void clear_device() { screen_.fill(kBlack); }

  const FrameBuffer& screen() const { return screen_; }

 private:
  FrameBuffer& screen_;
  std::uint8_t colour_ = kWhite;
};

}  // namespace pelira

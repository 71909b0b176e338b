#pragma once

#include <cstdint>
#include <vector>

#include "korvel/platform/video.h"

namespace korvel::platform {

// The picture memory, shown on the page's canvas. Changes are drawn when the
// machine gives the browser its turn (settle()), not at every step.
class WebVideo : public Video {
 public:
  void enter_graphics() override;
  void leave_graphics() override;
  bool in_graphics() const override { return graphics_; }
  void set_palette(int, int) override {}
  CgaMemory& memory() override { return memory_; }
  void refresh() override { changed_ = true; }

  // Brings the page up to date with the memory and the mode.
  void settle();

 private:
  CgaMemory memory_{};
  bool graphics_ = false;
  bool changed_ = true;
  // The picture as the page draws it, kept between frames.
  std::vector<std::uint8_t> rgba_;
};

}  // namespace korvel::platform

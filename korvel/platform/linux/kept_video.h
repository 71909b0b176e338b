#pragma once

#include "korvel/platform/video.h"

namespace korvel::platform {

// The picture memory and mode of the graphics card, kept without being shown
// anywhere.
class KeptVideo : public Video {
 public:
  void enter_graphics() override {
    memory_.fill(0);
    graphics_ = true;
  }
  void leave_graphics() override { graphics_ = false; }
  bool in_graphics() const override { return graphics_; }
  void set_palette(int, int) override {}
  CgaMemory& memory() override { return memory_; }
  void refresh() override {}

 private:
  CgaMemory memory_{};
  bool graphics_ = false;
};

}  // namespace korvel::platform

#pragma once

#include <cstdint>
#include <vector>

#include "korvel/platform/pacer.h"
#include "pelira/core/display.h"
#include "pelira/core/frame_buffer.h"
#include "pelira/core/keyboard.h"

namespace pelira {

// The page's canvas showing the picture, and the page's keys delivered as the program reads
// them (the page maps them to key codes as the SDL window does). Waiting for a key gives the
// browser its turn.
class WebWindow : public Keyboard, public Display {
 public:
  int read_key() override;
  bool key_pressed() override;
  void show(const FrameBuffer& picture) override;
  void expect(KeyWait wait) override;

 private:
  // A poll during a long drawing gives the browser its turn about once a
  // frame, so that keys arrive and the page stays responsive.
  static constexpr double kTurnEveryMs = 16;

  void turn_taken();

  std::vector<std::uint8_t> rgba_;
  korvel::platform::Pacer turns_{korvel::platform::steady_clock(), kTurnEveryMs, 1};
};

}  // namespace pelira

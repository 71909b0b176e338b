#pragma once

#include <deque>
#include <memory>

#include "pelira/core/display.h"
#include "pelira/core/frame_buffer.h"
#include "pelira/core/keyboard.h"

namespace pelira {

// An SDL window showing the picture, scaled to fit the desktop, and the window's keys
// delivered as the program reads them. Closing the window ends the program.
class SdlWindow : public Keyboard, public Display {
 public:
  // Opens the window for a picture of that size; nothing when no real display is available
  // (SDL's offscreen and dummy drivers count as none).
  static std::unique_ptr<SdlWindow> open(int width, int height);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  int read_key() override;
  bool key_pressed() override;
  // The picture stays shown, and is drawn again whenever the window is uncovered.
  void show(const FrameBuffer& picture) override;

 private:
  struct Handles;
  explicit SdlWindow(std::unique_ptr<Handles> handles);
  void present();
  // Moves waiting window events into the key queue; with `wait`, blocks for one event first.
  void take_events(bool wait);

  std::unique_ptr<Handles> handles_;
  const FrameBuffer* shown_ = nullptr;
  std::deque<int> pending_;
};

}  // namespace pelira

#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "pelira/frame_buffer.h"
#include "pelira/keyboard.h"

namespace pelira {

// The picture shown in an SDL window, scaled by an integer factor, and the window's keys
// delivered as the program reads them.
class SdlWindow : public Keyboard {
 public:
  // Opens the window; nothing when no real display is available (SDL's offscreen and dummy
  // drivers count as none).
  static std::unique_ptr<SdlWindow> open(const FrameBuffer& picture);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Called before each key the program waits for (snapshots).
  void setOnWait(std::function<void()> onWait) { onWait_ = std::move(onWait); }

  // Shows the picture; closing the window ends the program.
  int readKey() override;
  bool keyPressed() override;
  void present();

 private:
  struct Handles;
  SdlWindow(const FrameBuffer& picture, std::unique_ptr<Handles> handles);
  // Moves waiting window events into the key queue; with `wait`, blocks for one event first.
  void takeEvents(bool wait);

  const FrameBuffer& picture_;
  std::unique_ptr<Handles> handles_;
  std::deque<int> pending_;
  bool midKey_ = false;
  std::function<void()> onWait_;
};

}  // namespace pelira

#pragma once

#include <deque>
#include <memory>
#include <optional>

#include "korvel/platform/linux/presenter.h"

namespace korvel::platform {

// The picture in an SDL window, enlarged by a whole factor, shown in graphics
// mode and hidden in text mode. Keys typed into the window reach the console
// through next_key(): RETURN as '\r', printable keys (the blank among them)
// as themselves, backspace as '\b'; closing the window hides it until text
// mode and counts as RETURN for the next wait.
class WindowPresenter : public Presenter {
 public:
  // Nothing when no real display is available (SDL's offscreen and dummy
  // drivers are none) or the window cannot be made.
  static std::unique_ptr<WindowPresenter> open();
  ~WindowPresenter() override;
  WindowPresenter(const WindowPresenter&) = delete;
  WindowPresenter& operator=(const WindowPresenter&) = delete;

  void show(const CgaMemory& memory) override;
  void hide() override;
  std::optional<char> next_key(bool waiting) override;
  bool needs_attention() const override { return visible_ || closed_; }

  // The factor of the last picture drawn (the window's own before any).
  int scale() const { return scale_; }

 private:
  struct Handles;
  explicit WindowPresenter(std::unique_ptr<Handles> handles, int scale);
  void pump_events();
  void draw(const CgaMemory& memory);
  void present();

  std::unique_ptr<Handles> handles_;
  int scale_;
  bool visible_ = false;
  bool closed_ = false;  // closed by the user, RETURN not yet taken
  std::deque<char> keys_;
  CgaMemory drawn_memory_{};  // the picture last drawn into the window
  bool drawn_ = false;
};

// The whole factor by which the picture fits a surface of `width` x `height`
// pixels; 0 when it does not fit even once.
int picture_scale(int width, int height);

// Whether the surroundings name a desktop display at all (X11 or Wayland).
bool display_named();

}  // namespace korvel::platform

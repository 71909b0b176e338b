#pragma once

#include <optional>

namespace korvel::platform {

// What a Linux console asks of the picture's side: keys typed into a picture
// window, and bringing the shown picture up to date before it waits.
class PictureKeys {
 public:
  virtual ~PictureKeys() = default;

  // Shows the drawing not shown yet; called before the console waits.
  virtual void settle() = 0;
  // A key typed into the picture, without waiting (see Presenter::next_key).
  virtual std::optional<char> next_key(bool waiting) = 0;
  // Whether the picture must be looked at now and then while waiting (see
  // Presenter::needs_attention).
  virtual bool needs_attention() const = 0;
};

// A console on Linux, which may share its screen and keyboard with a picture
// presenter.
class ScreenSharing {
 public:
  virtual ~ScreenSharing() = default;

  // While the picture owns the terminal screen, console output is pushed out
  // first and then, on a terminal, kept off the screen (the core draws
  // graphics-mode text into the picture itself).
  virtual void hand_over_screen(bool picture_owns_screen) = 0;
  // Keys from the picture's side; nullptr for none.
  virtual void attach_picture_keys(PictureKeys* keys) = 0;
};

}  // namespace korvel::platform

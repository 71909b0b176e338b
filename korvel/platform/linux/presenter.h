#pragma once

#include <optional>

#include "korvel/platform/video.h"

namespace korvel::platform {

// Shows the picture memory somewhere outside the core: a window, the
// terminal, or nowhere.
class Presenter {
 public:
  virtual ~Presenter() = default;

  // Graphics mode: the picture is (or stays) on screen and shows `memory`.
  virtual void show(const CgaMemory& memory) = 0;
  // Text mode: the picture leaves the screen.
  virtual void hide() = 0;

  // Keys typed into the presenter (a window), without waiting. `waiting` is
  // true for reads that wait for a line or RETURN: a closed window counts as
  // RETURN only there, so a run cannot swallow it.
  virtual std::optional<char> next_key(bool waiting) {
    (void)waiting;
    return std::nullopt;
  }
  // Whether a waiting console must look at the presenter now and then, as
  // well as at its own input: keys may come from a window on screen, and a
  // picture in the terminal follows the terminal's size.
  virtual bool needs_attention() const { return false; }
};

// Nothing is shown; the picture lives only in memory.
class NoPresenter : public Presenter {
 public:
  void show(const CgaMemory&) override {}
  void hide() override {}
};

}  // namespace korvel::platform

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
  // Whether keys can come from the presenter now (a window on screen), so a
  // waiting console must look at it as well as at its own input.
  virtual bool has_keys() const { return false; }
};

// Nothing is shown; the picture lives only in memory.
class NoPresenter : public Presenter {
 public:
  void show(const CgaMemory&) override {}
  void hide() override {}
};

}  // namespace korvel::platform

#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "korvel/platform/linux/picture_keys.h"
#include "korvel/platform/linux/png_snapshots.h"
#include "korvel/platform/linux/presenter.h"
#include "korvel/platform/pacer.h"
#include "korvel/platform/video.h"

namespace korvel::platform {

// The graphics card on Linux: the picture memory, its mode, a presenter that
// shows it and, if asked, numbered PNG snapshots of every saved picture.
// refresh() is on the run's step path, so it only counts and now and then
// reads the clock; the presenter redraws at most about 30 times a second,
// and less often (down to twice a second) when its updates are slow, so that
// they take at most about 5 % of the time.
class LinuxVideo : public Video, public PictureKeys {
 public:
  explicit LinuxVideo(Presenter& presenter, PngSnapshots* snapshots = nullptr,
                      Clock& clock = steady_clock())
      : presenter_(presenter), snapshots_(snapshots), pacer_(clock, kFrameIntervalMs, 64) {}

  void enter_graphics() override;
  void leave_graphics() override;
  bool in_graphics() const override { return graphics_; }
  void set_palette(int, int) override {}
  CgaMemory& memory() override { return memory_; }
  void refresh() override {
    if (graphics_ && pacer_.due()) show();
  }
  void picture_saved() override;

  void settle() override;
  std::optional<char> next_key(bool waiting) override { return presenter_.next_key(waiting); }
  bool needs_attention() const override { return presenter_.needs_attention(); }

  // The number of times the presenter was asked to show the picture, and the
  // time those took.
  long shows() const { return shows_; }
  std::chrono::duration<double> time_showing() const {
    return std::chrono::duration<double, std::milli>(ms_showing_);
  }
  // Whether a snapshot could not be written: the session ends with a failure.
  bool snapshot_lost() const { return snapshot_lost_; }

 private:
  static constexpr double kFrameIntervalMs = 33;
  // After a picture update that took t, the next waits at least this many t:
  // updates take at most 1/(1 + kIdleShare) of the time.
  static constexpr int kIdleShare = 19;
  static constexpr double kLongestFrameIntervalMs = 500;

  void show();

  Presenter& presenter_;
  PngSnapshots* snapshots_;
  CgaMemory memory_{};
  bool graphics_ = false;
  Pacer pacer_;
  long shows_ = 0;
  double ms_showing_ = 0;
  bool snapshot_lost_ = false;
};

}  // namespace korvel::platform

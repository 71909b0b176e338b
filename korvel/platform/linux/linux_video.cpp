#include "korvel/platform/linux/linux_video.h"

#include <algorithm>
#include <cstdio>

namespace korvel::platform {

void LinuxVideo::enter_graphics() {
  memory_.fill(0);
  graphics_ = true;
  show();
}

void LinuxVideo::leave_graphics() {
  graphics_ = false;
  presenter_.hide();
}

void LinuxVideo::show() {
  Clock& clock = pacer_.clock();
  const double start = clock.now_ms();
  presenter_.show(memory_);
  ++shows_;
  const double end = clock.now_ms();
  ms_showing_ += end - start;
  // A slow display (a busy X server, a remote terminal) is asked less often,
  // so showing the picture never takes more than a small share of a run.
  // The first picture of a window that is just mapped may be slow once; it
  // holds the next one back half a second at most.
  pacer_.hold_until(
      end + std::clamp((end - start) * kIdleShare, kFrameIntervalMs, kLongestFrameIntervalMs));
}

void LinuxVideo::settle() {
  if (graphics_) show();
}

void LinuxVideo::picture_saved() {
  settle();
  if (snapshots_ == nullptr) return;
  if (!snapshots_->take(memory_) && !snapshot_lost_) {
    // Once: a full disk would otherwise repeat it after every command.
    snapshot_lost_ = true;
    std::fprintf(stderr, "korvel: cannot write the snapshot %s\n", snapshots_->last_path().c_str());
  }
}

}  // namespace korvel::platform

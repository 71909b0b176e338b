#include "korvel/platform/linux/linux_video.h"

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

void LinuxVideo::refresh_on_time() {
  refreshes_since_clock_read_ = 0;
  if (!graphics_) return;
  if (Clock::now() < next_frame_) return;
  show();
}

void LinuxVideo::show() {
  presenter_.show(memory_);
  ++shows_;
  next_frame_ = Clock::now() + kFrameInterval;
}

void LinuxVideo::settle() {
  if (graphics_) show();
}

void LinuxVideo::picture_saved() {
  settle();
  if (snapshots_ == nullptr) return;
  if (!snapshots_->take(memory_) && !snapshot_failure_reported_) {
    // Once: a full disk would otherwise repeat it after every command.
    snapshot_failure_reported_ = true;
    std::fprintf(stderr, "korvel: cannot write the snapshot %s\n", snapshots_->last_path().c_str());
  }
}

}  // namespace korvel::platform

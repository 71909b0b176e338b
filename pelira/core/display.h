#pragma once

#include "pelira/core/frame_buffer.h"

namespace pelira {

// Somewhere the picture is shown when the program waits for a key: a window, a page's
// canvas, a folder of snapshots.
class Display {
 public:
  virtual ~Display() = default;
  virtual void show(const FrameBuffer& picture) = 0;
};

}  // namespace pelira

#pragma once

#include "korvel/platform/pacer.h"

namespace korvel::platform {

// A clock that moves only when the test moves it.
class FakeClock : public Clock {
 public:
  double now_ms() override {
    ++reads;
    return now;
  }
  double now = 1000;
  int reads = 0;
};

}  // namespace korvel::platform

#pragma once

#include <chrono>

namespace korvel::platform {

// Paces a run's keyboard polls, which come once a step: counting is cheaper
// than reading the clock, which is cheaper than asking a terminal or a
// window. due() is true at the first poll and then at most once every 20 ms;
// the clock is read on every 16th poll only.
class PollPacer {
 public:
  bool due() {
    if (++polls_since_clock_read_ < kPollsPerClockRead && next_poll_ != Clock::time_point{}) {
      return false;
    }
    polls_since_clock_read_ = 0;
    const auto now = Clock::now();
    if (now < next_poll_) return false;
    next_poll_ = now + kPollInterval;
    return true;
  }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr auto kPollInterval = std::chrono::milliseconds(20);
  static constexpr int kPollsPerClockRead = 16;

  Clock::time_point next_poll_{};
  int polls_since_clock_read_ = 0;
};

}  // namespace korvel::platform

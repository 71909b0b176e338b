#pragma once

#include <chrono>

// Standard C++ only, so that PELIRA's windows pace with it too.
namespace korvel::platform {

// Time as a pacer reads it: milliseconds from any fixed start.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double now_ms() = 0;
};

// The host's steady clock; it holds no state, so one serves every pacer.
inline Clock& steady_clock() {
  class SteadyClock final : public Clock {
   public:
    double now_ms() override {
      const auto since_start = std::chrono::steady_clock::now().time_since_epoch();
      return std::chrono::duration<double, std::milli>(since_start).count();
    }
  };
  static SteadyClock clock;
  return clock;
}

// Lets through, of calls that come very often (a run's keyboard polls or
// picture refreshes, once a step), at most one an interval. Counting is
// cheaper than reading the clock, which is cheaper than the work paced: the
// clock is read on every `calls_per_clock_read`-th call only, and on every
// call until the first is let through.
class Pacer {
 public:
  Pacer(Clock& clock, double interval_ms, int calls_per_clock_read)
      : clock_(clock), interval_ms_(interval_ms), calls_per_clock_read_(calls_per_clock_read) {}

  bool due() {
    if (++calls_since_clock_read_ < calls_per_clock_read_ && started_) return false;
    calls_since_clock_read_ = 0;
    return due_now();
  }
  // The same without counting: whether the interval has passed now.
  bool due_now() {
    const double now = clock_.now_ms();
    if (started_ && now < next_ms_) return false;
    started_ = true;
    next_ms_ = now + interval_ms_;
    return true;
  }
  // Holds the next call let through back until `ms` on the clock.
  void hold_until(double ms) {
    started_ = true;
    next_ms_ = ms;
  }
  Clock& clock() { return clock_; }
  double interval_ms() const { return interval_ms_; }

 private:
  Clock& clock_;
  double interval_ms_;
  int calls_per_clock_read_;
  int calls_since_clock_read_ = 0;
  bool started_ = false;
  double next_ms_ = 0;
};

// A run's keyboard polls, once a step: the keyboard is asked at the first and
// then at most every 20 ms.
inline Pacer keyboard_pacer(Clock& clock = steady_clock()) {
  return Pacer(clock, 20, 16);
}

}  // namespace korvel::platform

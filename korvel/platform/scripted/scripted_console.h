#pragma once

#include <cstddef>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "korvel/platform/console.h"

namespace korvel::platform {

// Thrown by a poll once a run has gone on past the console's bound.
struct RunawayRun : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A console driven by a script, for tests and benchmarks. It behaves like the
// piped console:
// screen bytes are kept exactly as written, a line is echoed as its typed
// characters (those past the maximum dropped) and a carriage return, and
// screen clears, cursor moves and mode switches leave no bytes (they are
// counted instead). Input ends with EndOfInput once the script is used up.
//
// Keys for the keyboard poll are scheduled by step: a key scheduled for step
// n is delivered by the n-th poll after the line input before it (the run
// driver polls once per step). Keys still pending when a line is read are
// dropped.
class ScriptedConsole : public Console {
 public:
  void add_line(std::string line);
  void add_key(char key, int step);
  // After `polls` keyboard polls without a line read in between, every poll
  // sees the blank key, so no run goes on longer than that many steps
  // (0: no limit). For fuzzing, where the lines typed decide the runs.
  void set_poll_limit(int polls) { poll_limit_ = polls; }
  // After `polls` keyboard polls without a line read in between, the next
  // poll throws RunawayRun, so a run that never ends fails at once
  // (0: no bound). For tests, where every run is meant to end.
  void set_runaway_bound(int polls) { runaway_bound_ = polls; }

  void write(std::string_view bytes) override { screen_.append(bytes); }
  std::string read_line(std::size_t max) override;
  void wait_return() override;
  std::optional<char> poll_key() override;
  void set_text_mode() override { ++text_mode_sets_; }
  void clear_screen() override { ++screen_clears_; }
  void set_cursor(int, int) override {}
  void flush() override {}

  const std::string& screen() const { return screen_; }
  // Drops the screen bytes kept so far, so that a test can look at what a
  // later call writes by itself.
  void forget_screen();
  // Screen offset just after the echo of each line read so far.
  const std::vector<std::size_t>& line_ends() const { return line_ends_; }
  // Screen offset where each line input began.
  const std::vector<std::size_t>& line_starts() const { return line_starts_; }
  int screen_clears() const { return screen_clears_; }
  int text_mode_sets() const { return text_mode_sets_; }
  std::size_t lines_left() const;

 private:
  struct Input {
    bool is_key;
    std::string line;
    char key;
    int step;
  };
  std::string next_line();

  std::deque<Input> inputs_;
  std::string screen_;
  std::vector<std::size_t> line_starts_;
  std::vector<std::size_t> line_ends_;
  int polls_since_line_ = 0;
  int poll_limit_ = 0;
  int runaway_bound_ = 0;
  int screen_clears_ = 0;
  int text_mode_sets_ = 0;
};

}  // namespace korvel::platform

/*
 * Works through one queue of typed lines and scheduled keys. Reading a line drops any keys ahead
 * of it, records where the input began, resets the poll count and echoes the line. A poll counts
 * up from the last line read and delivers the key at the front once its step is reached.
 */
#include "korvel/platform/scripted/scripted_console.h"

#include <algorithm>
#include <string>
#include <utility>

namespace korvel::platform {

void ScriptedConsole::add_line(std::string line) {
  inputs_.push_back({false, std::move(line), '\0', 0});
}

void ScriptedConsole::add_key(char key, int step) {
  inputs_.push_back({true, {}, key, step});
}

void ScriptedConsole::forget_screen() {
  screen_.clear();
  line_starts_.clear();
  line_ends_.clear();
}

std::size_t ScriptedConsole::lines_left() const {
  // Only lines count; scheduled keys are left out.
  return static_cast<std::size_t>(
      std::count_if(inputs_.begin(), inputs_.end(), [](const Input& in) { return !in.is_key; }));
}

std::string ScriptedConsole::next_line() {
  while (!inputs_.empty() && inputs_.front().is_key) inputs_.pop_front();
  // The start is recorded before EndOfInput can be thrown, so line_starts_ may hold one entry more
  // than line_ends_.
  line_starts_.push_back(screen_.size());
  if (inputs_.empty()) throw EndOfInput{};
  std::string line = std::move(inputs_.front().line);
  inputs_.pop_front();
  polls_since_line_ = 0;
  return line;
}

std::string ScriptedConsole::read_line(std::size_t max) {
  std::string line = next_line();
  // The echo shows the cut line, not what the script held.
  if (line.size() > max) line.resize(max);
  screen_ += line;
  screen_ += '\r';
  line_ends_.push_back(screen_.size());
  return line;
}

void ScriptedConsole::wait_return() {
  next_line();  // every key but RETURN is refused
  screen_ += '\r';
  line_ends_.push_back(screen_.size());
}

std::optional<char> ScriptedConsole::poll_key() {
  ++polls_since_line_;
  // With a bound of 100 and a limit of 50, polls 50 to 100 see the blank and poll 101 throws.
  if (runaway_bound_ > 0 && polls_since_line_ > runaway_bound_) {
    throw RunawayRun("a run polled the keyboard " + std::to_string(runaway_bound_) +
                     " times with no line typed and did not end");
  }
  if (poll_limit_ > 0 && polls_since_line_ >= poll_limit_) return ' ';
  if (inputs_.empty() || !inputs_.front().is_key) return std::nullopt;
  // A key scheduled for step 3 comes from the third poll; keys come only in queue order, so a key
  // behind a line waits for that line.
  if (inputs_.front().step > polls_since_line_) return std::nullopt;
  const char key = inputs_.front().key;
  inputs_.pop_front();
  return key;
}

}  // namespace korvel::platform

#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "pelira/core/frame_buffer.h"
#include "pelira/core/graph.h"
#include "pelira/core/program.h"
#include "pelira/core/showing_keyboard.h"
#include "pelira/headless/script_keyboard.h"

namespace pelira::testing {

// A whole program run on a key script: the picture at every key wait, and the exit code.
struct HeadlessRun {
  std::vector<FrameBuffer> snapshots;
  int exit_code = -1;

  const FrameBuffer& last() const { return snapshots.back(); }
};

// Keeps a copy of the picture each time it is shown.
class RecordedDisplay : public Display {
 public:
  explicit RecordedDisplay(std::vector<FrameBuffer>& pictures) : pictures_(pictures) {}
  void show(const FrameBuffer& picture) override { pictures_.push_back(picture); }

 private:
  std::vector<FrameBuffer>& pictures_;
};

inline std::vector<KeyCodes> key_script(const std::vector<std::string>& lines) {
  std::string script;
  for (const std::string& line : lines) script += line + "\n";
  std::string error;
  auto keys = parse_key_script(script, error);
  if (!keys) throw std::runtime_error(error);
  return *keys;
}

inline HeadlessRun run_headless(const std::vector<std::string>& keys, int width = 640,
                                int height = 480) {
  HeadlessRun run;
  FrameBuffer screen(width, height);
  Graph graph(screen);
  ScriptKeyboard script(key_script(keys));
  RecordedDisplay recorded(run.snapshots);
  ShowingKeyboard keyboard(screen, script, {&recorded});
  run.exit_code = run_demo(graph, keyboard);
  return run;
}

// Counts the pixels of a colour inside a rectangle (inclusive bounds, clipped).
inline int count_colour(const FrameBuffer& picture, int left, int top, int right, int bottom,
                        int colour) {
  int count = 0;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (picture.contains(x, y) && picture.at(x, y) == colour) ++count;
    }
  }
  return count;
}

// Topmost non-black row of a column at or above `bottom`, or -1.
inline int top_of_column(const FrameBuffer& picture, int x, int from_y, int bottom) {
  for (int y = from_y; y <= bottom; ++y) {
    if (picture.at(x, y) != 0) return y;
  }
  return -1;
}

}  // namespace pelira::testing

#pragma once

#include <string_view>

#include "korvel/platform/console.h"
#include "korvel/platform/video.h"

namespace korvel::output {

// The video services of the graphics commands: mode switching, the screen
// save buffer that keeps the picture while the screen shows text, and the
// teletype output that draws text on the picture in graphics mode (40 x 25
// cells of 8 x 8 points, scrolling by one cell row at the bottom).
class GraphicsScreen {
 public:
  static constexpr int kColumns = 40;
  static constexpr int kRows = 25;
  // The colour of console text drawn in graphics mode.
  static constexpr int kTextColour = 3;

  GraphicsScreen(platform::Video& video, platform::Console& console)
      : video_(video), console_(console) {}

  // Mode 4 (blank picture), background 0, palette 1; the cursor at the top
  // left.
  void graphics_on();
  // Mode 2; the picture memory is left as it is.
  void text_on();
  bool in_graphics() const { return video_.in_graphics(); }

  void save_picture();
  void restore_picture();
  const platform::CgaMemory& saved_picture() const { return saved_; }

  platform::CgaMemory& memory() { return video_.memory(); }
  void refresh() { video_.refresh(); }

  void set_cursor(int row, int column);
  // Teletype output of each byte at the cursor: CR, LF, backspace and bell
  // act, every other byte is drawn. Shown at once.
  void teletype(std::string_view bytes, int colour);

 private:
  void draw_character(unsigned char c, int colour);
  void line_feed();

  platform::Video& video_;
  platform::Console& console_;
  platform::CgaMemory saved_{};
  int row_ = 0;
  int column_ = 0;
};

}  // namespace korvel::output

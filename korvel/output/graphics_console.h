#pragma once

#include "korvel/output/graphics_screen.h"
#include "korvel/platform/console.h"

namespace korvel::output {

// The console as the program sees it: everything goes to the machine's
// console, and while the screen is in graphics mode the text written and the
// echo of typed lines are also drawn on the picture, as the old teletype
// output did.
class GraphicsConsole : public platform::Console {
 public:
  GraphicsConsole(platform::Console& console, GraphicsScreen& screen)
      : console_(console), screen_(screen) {}

  void write(std::string_view bytes) override;
  std::string read_line(std::size_t max) override;
  void wait_return() override;
  std::optional<char> poll_key() override { return console_.poll_key(); }
  void set_text_mode() override { console_.set_text_mode(); }
  void clear_screen() override { console_.clear_screen(); }
  void set_cursor(int row, int column) override { console_.set_cursor(row, column); }
  void flush() override { console_.flush(); }

 private:
  void draw(std::string_view bytes);

  platform::Console& console_;
  GraphicsScreen& screen_;
};

}  // namespace korvel::output

/*
 * Passes all console traffic to the machine's console and, in graphics mode, also draws it on the
 * picture through the screen's teletype.
 */
#include "korvel/output/graphics_console.h"

#include <string>

namespace korvel::output {

void GraphicsConsole::draw(std::string_view bytes) {
  if (screen_.in_graphics()) screen_.teletype(bytes, GraphicsScreen::kTextColour);
}

void GraphicsConsole::write(std::string_view bytes) {
  console_.write(bytes);
  draw(bytes);
}

std::string GraphicsConsole::read_line(std::size_t max) {
  std::string line = console_.read_line(max);
  draw(line);
  // A carriage return after the echo puts the drawn cursor back at column 0; no line feed is
  // drawn.
  draw("\r");
  return line;
}

void GraphicsConsole::wait_return() {
  console_.wait_return();
  draw("\r");
}

}  // namespace korvel::output

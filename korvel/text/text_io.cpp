/*
 * Texts go to the console, or to the printer while its switch is on, cut at the first '$' or kept
 * whole without one; input waits flush the printer first.
 */
#include "korvel/text/text_io.h"

namespace korvel {
namespace {

std::string_view up_to_end_mark(std::string_view text) {
  return text.substr(0, text.find('$'));
}

}  // namespace

void TextIo::message(std::string_view text) {
  console_.write(up_to_end_mark(text));
}

void TextIo::out(std::string_view text) {
  if (printer_switch_) {
    printer_.write(up_to_end_mark(text));
  } else {
    message(text);
  }
}

std::string TextIo::read_line(std::size_t max) {
  printer_.flush();
  std::string line = console_.read_line(max);
  // Adds the carriage return that the field readers take as the line end.
  line.push_back('\r');
  return line;
}

void TextIo::wait_return() {
  printer_.flush();
  console_.wait_return();
}

}  // namespace korvel

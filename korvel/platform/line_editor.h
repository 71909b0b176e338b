#pragma once

#include <cstddef>
#include <string>

#include "korvel/platform/code_page.h"

namespace korvel::platform {

// Where a line being typed is echoed: a byte shown (a character taken, the
// bell, or the carriage return that ends the line), and the last character
// taken off the screen again.
class LineEcho {
 public:
  virtual void echo(char byte) = 0;
  virtual void erase_last() = 0;

 protected:
  ~LineEcho() = default;
};

// The old buffered keyboard input, fed one key at a time from a keyboard that
// speaks UTF-8: characters are stored as the code page's bytes (the bell for
// one the page lacks or a broken sequence), backspace and DEL erase, other
// control keys are ignored, a character beyond `max` rings the bell, and CR
// or LF ends the line, echoed as a carriage return only.
class LineEditor {
 public:
  LineEditor(CodePage page, std::size_t max) : page_(page), max_(max) {}

  // Takes one key; true when it ended the line.
  bool take_key(char key, LineEcho& echo);
  // Later keys are stored through `page`; what is typed stays as it is.
  void set_code_page(CodePage page) { page_ = page; }
  const std::string& line() const { return line_; }
  // Nothing typed yet, not even the first byte of a character.
  bool is_untouched() const { return line_.empty() && !in_sequence_; }

 private:
  void store(char byte, LineEcho& echo);

  CodePage page_;
  std::size_t max_;
  std::string line_;
  Utf8Decoder decoder_;
  bool in_sequence_ = false;
};

}  // namespace korvel::platform

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace korvel::platform {

// Thrown by line input when the keyboard has no more input (end of a piped
// script). The program unwinds to main and ends with exit code 0.
struct EndOfInput {};

// The text screen and the keyboard: display string, buffered keyboard input,
// keyboard status and direct console input, and the text-mode video services.
class Console {
 public:
  virtual ~Console() = default;

  // Shows the bytes at the cursor. CR returns to column 0, LF moves one row
  // down; nothing is translated or added.
  virtual void write(std::string_view bytes) = 0;

  // Buffered keyboard input: echo, backspace editing, characters beyond `max`
  // refused, RETURN echoed as a carriage return only. Returns the typed
  // characters without the RETURN. Throws EndOfInput when input has ended.
  virtual std::string read_line(std::size_t max) = 0;

  // Waits until RETURN is pressed; every other key is refused.
  // Throws EndOfInput when input has ended.
  virtual void wait_return() = 0;

  // Keyboard poll during runs: the waiting key, without echo and without
  // waiting, or nothing when no key is waiting.
  virtual std::optional<char> poll_key() = 0;

  // Video services of text mode: set mode 2 (clears the screen), blank the
  // screen without moving the cursor, move the cursor.
  virtual void set_text_mode() = 0;
  virtual void clear_screen() = 0;
  virtual void set_cursor(int row, int column) = 0;

  // Pushes buffered output to the device.
  virtual void flush() = 0;
};

}  // namespace korvel::platform

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "korvel/platform/byte_stream.h"
#include "korvel/platform/console.h"
#include "korvel/platform/shared_names.h"

namespace korvel {

// Line buffer maxima of the dialogues (typed characters, RETURN not counted).
inline constexpr std::size_t kCommandLineMax = 7;
inline constexpr std::size_t kAnswerLineMax = 7;
using platform::kFileNameMax;
inline constexpr std::size_t kEditorLineMax = 79;

// The two output paths of every text and the line input.
// A console message always reaches the screen; the string output reaches the
// printer instead while the printer switch is on. Both stop at the first '$',
// the end mark of stored texts.
class TextIo {
 public:
  TextIo(platform::Console& console, platform::Printer& printer)
      : console_(console), printer_(printer) {}

  void message(std::string_view text);
  void out(std::string_view text);

  void printer_on() { printer_switch_ = true; }
  void printer_off() { printer_switch_ = false; }
  bool printer_switch() const { return printer_switch_; }

  // Line input with the dialogue's maximum; the returned text holds the typed
  // characters followed by the carriage return that ended the line.
  std::string read_line(std::size_t max);
  void wait_return();

  platform::Console& console() { return console_; }
  platform::Printer& printer() { return printer_; }

 private:
  platform::Console& console_;
  platform::Printer& printer_;
  bool printer_switch_ = false;
};

}  // namespace korvel

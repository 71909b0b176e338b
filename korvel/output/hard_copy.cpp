#include "korvel/output/hard_copy.h"

#include <cstdint>
#include <string_view>

#include "korvel/output/picture.h"
#include "korvel/text/text_io.h"

namespace korvel::output {
namespace {

using namespace std::string_view_literals;

constexpr int kBands = 50;
constexpr int kLinesPerBand = 4;
// Line spacing 8/72 inch between the bands, 18/72 after the picture; each
// sequence is sent twice.
constexpr std::string_view kOpening =
    "\x1b"
    "A\x08\r\n\x1b"
    "2\r\n\r\n"sv;
constexpr std::string_view kClosing =
    "\r\n\x1b"
    "A\x12\r\n\x1b"
    "2\r\n\r\n"sv;
// Double-density bit image of 640 columns.
constexpr std::string_view kBandStart = "\r\n   \x1bL\x80\x02"sv;

}  // namespace

// The bytes go to the printer as they are: picture bytes are no text.
void hard_copy(const platform::CgaMemory& picture, TextIo& text) {
  text.printer_on();
  platform::Printer& printer = text.printer();
  printer.write(kOpening);
  printer.write(kOpening);
  for (int band = 0; band < kBands; ++band) {
    printer.write(kBandStart);
    for (int column = 0; column < platform::kCgaWidth; ++column) {
      std::uint8_t byte = 0;
      for (int line = 0; line < kLinesPerBand; ++line) {
        if (read_pixel(picture, column, band * kLinesPerBand + line) != 0) {
          byte = static_cast<std::uint8_t>(byte | (0xC0 >> (2 * line)));
        }
      }
      printer.put(byte);
      printer.put(byte);
    }
  }
  printer.write(kClosing);
  printer.write(kClosing);
  printer.flush();
  text.printer_off();
}

}  // namespace korvel::output

#include "korvel/output/print_plot_line.h"

#include "korvel/real/real.h"
#include "korvel/text/text_io.h"

namespace korvel::output {
namespace {

constexpr Real kHalf = Real::from_bits(0x3F800000);
constexpr char kMarks[4] = {'*', '+', ',', '-'};

void print_division_note(DivisionNote note, TextIo& text) {
  if (note == DivisionNote::kZeroDivide) text.message(kZeroDivideMessage);
  if (note == DivisionNote::kOverflow) text.message(kOverflowMessage);
}

}  // namespace

std::optional<int> print_plot_position(Real value, Real minimum, Real maximum, TextIo& text) {
  const RealResult offset = subtract(value, minimum);
  if (!offset.ok) return std::nullopt;
  const RealResult range = subtract(maximum, minimum);
  if (!range.ok) return std::nullopt;
  const DivisionResult fraction = divide(offset.value, range.value);
  print_division_note(fraction.note, text);
  if (!fraction.ok) return std::nullopt;
  const RealResult scaled = multiply(fraction.value, from_integer(kPrintPlotWidth - 1));
  if (!scaled.ok) return std::nullopt;
  const RealResult rounded = add(scaled.value, kHalf);
  if (!rounded.ok) return std::nullopt;
  const IntResult position = to_integer(rounded.value);
  if (!position.ok || position.value < 0 || position.value > kPrintPlotWidth - 1)
    return std::nullopt;
  return position.value;
}

void print_plot_line(const PlotFrame& frame, TextIo& text) {
  char line[kPrintPlotWidth + 2];
  for (char& c : line) c = ' ';
  line[0] = 'I';
  line[kPrintPlotWidth - 1] = 'I';
  for (int y = 1; y < kPlotEntries; ++y) {
    const PlotEntry& entry = frame.entries[y];
    if (entry.empty()) continue;
    const auto p = print_plot_position(frame.value(y), entry.minimum, entry.maximum, text);
    if (p) line[*p] = kMarks[y - 1];
  }
  std::size_t length = kPrintPlotWidth;
  if (text.printer_switch()) {
    line[length++] = '\r';
    line[length++] = '\n';
  }
  text.out({line, length});
}

}  // namespace korvel::output

/*
 * Builds one 80-character print-plot line. Both ends hold "I", and each non-empty Y entry puts its
 * mark where its value scales within the entry's range. The line goes out through the string
 * output, with a line end only when the printer is on.
 */
#include "korvel/output/print_plot_line.h"

#include "korvel/output/scaling.h"
#include "korvel/real/real_integer.h"
#include "korvel/text/text_io.h"

namespace korvel::output {
namespace {

constexpr char kMarks[4] = {'*', '+', ',', '-'};

}  // namespace

std::optional<int> print_plot_position(Real value, Real minimum, Real maximum, TextIo& text) {
  // The range is scaled onto 0 to 79, so the minimum maps near column 0 and the maximum near
  // column 79.
  const auto position = scale(value, minimum, maximum, from_integer(kPrintPlotWidth - 1), text);
  // Results outside 0..79 are dropped, so the mark index in print_plot_line always stays inside
  // the line.
  if (!position || *position < 0 || *position > kPrintPlotWidth - 1) return std::nullopt;
  return *position;
}

void print_plot_line(const PlotFrame& frame, TextIo& text) {
  char line[kPrintPlotWidth + 2];
  for (char& c : line) c = ' ';
  line[0] = 'I';
  line[kPrintPlotWidth - 1] = 'I';
  for (int y = 1; y < kPlotEntryCount; ++y) {
    const ResolvedPlotEntry& entry = frame.entries[y];
    if (entry.empty()) continue;
    const auto p = print_plot_position(frame.value(y), entry.minimum, entry.maximum, text);
    // A mark may overwrite a frame "I", and a later entry overwrites an earlier one at the same
    // column.
    if (p) line[*p] = kMarks[y - 1];
  }
  std::size_t length = kPrintPlotWidth;
  // Without the printer the 80 characters fill a screen row, so no line end is added.
  if (text.printer_switch()) {
    line[length++] = '\r';
    line[length++] = '\n';
  }
  text.out({line, length});
}

}  // namespace korvel::output

#pragma once

#include <optional>

#include "korvel/output/plot_entry.h"

namespace korvel {
class TextIo;
}

namespace korvel::output {

inline constexpr int kPrintPlotWidth = 80;

// Position 0..79 of a value in the range [minimum, maximum] of the line, or
// nothing when the value lies off the line or the arithmetic fails (a zero
// range prints the division's own message).
std::optional<int> print_plot_position(Real value, Real minimum, Real maximum, TextIo& text);

// One print-plot line: the frame "I...I" with the marks "*", "+", ",", "-" of
// Y1 to Y4; on the printer followed by "\r\n", on the screen it fills the row.
void print_plot_line(const PlotFrame& frame, TextIo& text);

}  // namespace korvel::output

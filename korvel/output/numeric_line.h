#pragma once

#include "korvel/output/plot_entry.h"

namespace korvel {
class TextIo;
}

namespace korvel::output {

// One line of the numeric table: the value of every entry that is not empty
// in real text, then "\r\n", through the string output.
void numeric_line(const PlotFrame& frame, TextIo& text);

}  // namespace korvel::output

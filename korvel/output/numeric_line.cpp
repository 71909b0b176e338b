/*
 * Builds one numeric table line in a stack buffer: each non-empty entry's value as fixed-width
 * real text, side by side, then CR LF, sent in one call.
 */
#include "korvel/output/numeric_line.h"

#include <cstring>

#include "korvel/text/number_text.h"
#include "korvel/text/text_io.h"

namespace korvel::output {

void numeric_line(const PlotFrame& frame, TextIo& text) {
  constexpr std::size_t kWidth = std::tuple_size_v<RealText>;
  // There is room for every entry plus CR LF; with all entries empty the line is just "\r\n".
  char line[kPlotEntryCount * kWidth + 2];
  std::size_t length = 0;
  for (int i = 0; i < kPlotEntryCount; ++i) {
    if (frame.entries[i].empty()) continue;
    const RealText field = real_text(frame.value(i));
    std::memcpy(line + length, field.data(), kWidth);
    length += kWidth;
  }
  line[length++] = '\r';
  line[length++] = '\n';
  text.out({line, length});
}

}  // namespace korvel::output

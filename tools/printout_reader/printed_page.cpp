/*
 * Gives a paper's size in printer dots, truncated toward zero, and in points at 72 per inch, from
 * its width and length in inches.
 */
#include "tools/printout_reader/printed_page.h"

namespace korvel::tools {

PaperSize paper_size(Paper paper) {
  // Width and length in inches.
  const double width = paper == Paper::kA4 ? 210.0 / 25.4 : 8.5;
  const double height = paper == Paper::kA4 ? 297.0 / 25.4 : 11.0;
  return {static_cast<int>(width * kDotsPerInchAcross), static_cast<int>(height * kDotsPerInchDown),
          width * 72.0, height * 72.0};
}

}  // namespace korvel::tools

#pragma once

#include <string>

#include "tools/korvel_handout/handout_content.h"
#include "tools/printout_reader/printed_page.h"

namespace korvel::tools {

struct HandoutPdf {
  bool ok = false;
  std::string bytes;
  int pages = 0;
  std::string error;
};

// The handout laid out on `paper` as PDF pages, drawn by cairo with its fonts
// embedded: the title, the diagram, the plot, the timing, the blocks and the
// numbers, every text at least 8 pt. The first of the content's diagrams
// that fits above the rest is taken; failing that, with the timing beside the
// numbers to save height. When none fits at that size the tables run on, and
// the compact diagram follows on pages of its own, in as many pieces as it
// needs at 8 pt.
HandoutPdf handout_pdf(const HandoutContent& content, Paper paper);

}  // namespace korvel::tools

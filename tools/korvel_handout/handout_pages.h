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
// numbers, every text at least 8 pt. It takes one page unless the content
// cannot fit there at that size: then the tables run on, and a diagram that
// does not fit beside the rest follows on pages of its own, in as many
// pieces as it needs at 8 pt.
HandoutPdf handout_pdf(const HandoutContent& content, Paper paper);

}  // namespace korvel::tools

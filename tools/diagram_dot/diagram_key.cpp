#include "tools/diagram_dot/diagram_key.h"

#include <string_view>

#include "tools/diagram_dot/labels.h"
#include "tools/handout_palette.h"

namespace korvel::diagram {
namespace {

std::string text_cell(std::string_view text) {
  std::string cell = "<TD ALIGN=\"LEFT\">";
  cell += text;
  cell += "</TD>";
  return cell;
}

}  // namespace

std::string diagram_key() {
  const std::string loop(handout::kLoopColour);
  std::string key = "<TABLE BORDER=\"0\" CELLSPACING=\"3\" CELLPADDING=\"1\"><TR>";
  key += "<TD><FONT POINT-SIZE=\"9\"><TABLE BORDER=\"0\" CELLSPACING=\"4\" CELLPADDING=\"2\"><TR>";
  key += text_cell("<B>Key:</B>");
  key += text_cell("double border: holds state (history block);");
  key += "<TD BORDER=\"1\" STYLE=\"dashed\">9</TD>";
  key += text_cell("input naming a missing block;");
  key += text_cell("<B>\u2212</B> subtracted, <B>+</B> added input;");
  key += "<TD BORDER=\"3\" COLOR=\"" + loop + "\"><FONT COLOR=\"" + loop + "\">heavy</FONT></TD>";
  key += text_cell("algebraic loop;");
  for (int entry = 1; entry < static_cast<int>(handout::kEntryStyles.size()); ++entry) {
    key += tag_cell(entry);
  }
  key += tag_cell(0);
  key += text_cell("plot entries");
  key += "</TR></TABLE></FONT></TD></TR></TABLE>";
  return key;
}

}  // namespace korvel::diagram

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

std::string diagram_key(bool narrow) {
  const std::string loop(handout::kLoopColour);
  const std::string missing = "<TD BORDER=\"1\" STYLE=\"dashed\">9</TD>";
  const std::string heavy =
      "<TD BORDER=\"3\" COLOR=\"" + loop + "\"><FONT COLOR=\"" + loop + "\">heavy</FONT></TD>";
  std::string tags;
  for (int entry = 1; entry < static_cast<int>(handout::kEntryStyles.size()); ++entry) {
    tags += tag_cell(entry);
  }
  tags += tag_cell(0);
  tags += text_cell("plot entries");
  const std::string row_start = "<TABLE BORDER=\"0\" CELLSPACING=\"4\" CELLPADDING=\"2\"><TR>";
  const std::string row_end = "</TR></TABLE>";
  if (narrow) {
    // Two signs a line, for a picture no wider than a page (dot stretches a
    // nested table to its cell, so rows of tables of their own would spread
    // apart), at the blocks' size, which a page shrinks to its smallest print.
    std::string key =
        "<FONT POINT-SIZE=\"11\"><TABLE BORDER=\"0\" CELLSPACING=\"4\" CELLPADDING=\"2\">";
    key += "<TR>" + text_cell("<B>Key:</B>") +
           text_cell("double border: holds state (history block);") + missing +
           text_cell("input naming a missing block;") + "</TR>";
    key += "<TR>" + text_cell("<B>\u2212 +</B>") + text_cell("subtracted, added input;") + heavy +
           text_cell("algebraic loop;") + "</TR>";
    key += "<TR><TD COLSPAN=\"4\" ALIGN=\"LEFT\">" + row_start + tags + row_end + "</TD></TR>";
    return key + "</TABLE></FONT>";
  }
  std::string key = "<TABLE BORDER=\"0\" CELLSPACING=\"3\" CELLPADDING=\"1\"><TR>";
  key += "<TD><FONT POINT-SIZE=\"9\">" + row_start;
  key += text_cell("<B>Key:</B>");
  key += text_cell("double border: holds state (history block);");
  key += missing;
  key += text_cell("input naming a missing block;");
  key += text_cell("<B>\u2212</B> subtracted, <B>+</B> added input;");
  key += heavy;
  key += text_cell("algebraic loop;");
  key += tags + row_end;
  key += "</FONT></TD></TR></TABLE>";
  return key;
}

}  // namespace korvel::diagram

#pragma once

#include <string>
#include <string_view>

#include "korvel/platform/code_page.h"
#include "korvel/real/real.h"
#include "tools/diagram_dot/model_graph.h"

namespace korvel::diagram {

// Text for a Graphviz HTML-like label: the XML specials escaped; bytes that
// are not UTF-8 become U+FFFD, so that a file name cannot break the label.
std::string html_escaped(std::string_view utf8);

// A comment's stored bytes as the screen shows them through `page`, control
// bytes as their glyphs, in UTF-8.
std::string comment_text(std::string_view bytes, platform::CodePage page);

// A real as the program displays it, without the blanks of its fixed field.
std::string number_text(Real value);

// The HTML-like label of a block: number and type with the badges of the
// plot entries that show it, its comment, then its parameters by name.
std::string block_label(const DiagramBlock& block, platform::CodePage page);

}  // namespace korvel::diagram

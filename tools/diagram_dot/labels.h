#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "korvel/platform/code_page.h"
#include "korvel/real/real.h"
#include "tools/diagram_dot/model_graph.h"

namespace korvel::diagram {

// `utf8` with each byte that is not UTF-8 as U+FFFD and control bytes as
// blanks, so that no drawing library refuses it.
std::string valid_utf8(std::string_view utf8);

// Text for a Graphviz HTML-like label: the XML specials escaped; bytes that
// are not UTF-8 become U+FFFD, so that a file name cannot break the label.
std::string html_escaped(std::string_view utf8);

// A comment's stored bytes as the screen shows them through `page`, control
// bytes as their glyphs, in UTF-8.
std::string comment_text(std::string_view bytes, platform::CodePage page);

// A real as the program displays it, without the blanks of its fixed field.
std::string number_text(Real value);

// The tag of plot entry `entry` (0 X, 1 to 4 Y1 to Y4): its name and line in
// its colour, boxed, a cell of an HTML-like table.
std::string tag_cell(int entry);

// A block's parameters as text, "NAME = VALUE" each, by the names of its
// type's row (FNC's points as "X1 = ...   Y1 = ...").
std::vector<std::string> parameter_texts(const DiagramBlock& block);

// The HTML-like label of a block: number and type with the tags of the
// plot entries that show it, its comment, then its parameters by name.
// On an algebraic loop it says so under the heading, for prints that lose
// the loop's colour. A compact label leaves the parameters out.
std::string block_label(const DiagramBlock& block, platform::CodePage page,
                        bool on_algebraic_loop = false, bool compact = false);

// What is written at the arrowhead of each input of `block`: its role's short
// name, after a "−" when it is subtracted, or a "+" when another input
// of the block is; all empty when the block needs none.
std::vector<std::string> input_marks(const DiagramBlock& block);

// `label` with a column of input cells on its left, one per mark, each a port
// "i1", "i2", ... that its input's arrow points at, its mark beside the
// arrowhead, the signs larger than the block's text.
std::string with_input_cells(const std::string& label, const std::vector<std::string>& marks);

}  // namespace korvel::diagram

/*
 * Builds the pieces of a block's Graphviz HTML-like label: the heading with plot-entry tags, an
 * optional loop note, the comment and the parameter rows. When the block's inputs need marks, the
 * label is wrapped in a column of input ports. Raw text reaches a label only through html_escaped,
 * which first repairs it with valid_utf8. Comments are first mapped through the code page to
 * UTF-8. tag_cell is also used by the diagram key.
 */
#include "tools/diagram_dot/labels.h"

#include <algorithm>
#include <utility>

#include "korvel/model/catalogue.h"
#include "korvel/text/number_text.h"
#include "tools/diagram_dot/parameter_names.h"
#include "tools/handout_palette.h"

namespace korvel::diagram {
namespace {

// Only blanks are stripped, the padding of a fixed field.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

std::string tag_cell(int entry) {
  // entry indexes kEntryStyles unchecked, so it must lie within that array.
  const handout::EntryStyle& style = handout::kEntryStyles[static_cast<std::size_t>(entry)];
  std::string cell = "<TD BORDER=\"1\" COLOR=\"" + std::string(style.colour) + "\"";
  cell += "><FONT COLOR=\"" + std::string(style.colour) + "\"><B>" + std::string(style.name);
  // The X entry draws no curve.
  if (entry > 0) cell += "\u00A0" + std::string(handout::line_sample(style.line));
  cell += "</B></FONT></TD>";
  return cell;
}

std::vector<std::string> parameter_texts(const DiagramBlock& block) {
  std::vector<std::string> texts;
  const auto count = static_cast<int>(block.parameters.size());
  if (block.type == catalogue::kFnc) {
    // Parameters are read in X, Y pairs, and an odd last value has no partner; e.g. 5 parameters
    // give X1/Y1 and X2/Y2, and the fifth is not shown.
    for (int point = 0; 2 * point + 1 < count; ++point) {
      const std::string n = std::to_string(point + 1);
      std::string text = "X" + n;
      text += " = ";
      text += number_text(block.parameters[2 * point]);
      text += "   Y" + n;
      text += " = ";
      text += number_text(block.parameters[2 * point + 1]);
      texts.push_back(std::move(text));
    }
    return texts;
  }
  for (int k = 0; k < count; ++k) {
    texts.push_back(parameter_name(block.type, k) + " = " +
                    number_text(block.parameters[static_cast<std::size_t>(k)]));
  }
  return texts;
}

namespace {

std::string parameter_rows(const DiagramBlock& block) {
  std::string rows;
  for (const std::string& text : parameter_texts(block)) {
    rows += "<TR><TD ALIGN=\"LEFT\">" + html_escaped(text) + "</TD></TR>";
  }
  return rows;
}

}  // namespace

std::string valid_utf8(std::string_view utf8) {
  std::string out;
  platform::Utf8Decoder decoder;
  std::string pending;
  // Bytes wait in pending until the decoder completes a sequence, so a whole character is copied
  // intact, while a sequence found invalid becomes a single U+FFFD.
  for (char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    pending += c;
    const auto state = decoder.feed(byte);
    if (state == platform::Utf8Decoder::State::kMore) continue;
    if (state == platform::Utf8Decoder::State::kInvalid) {
      out += "\uFFFD";
    } else if (pending.size() == 1 && byte < 0x20) {
      out += ' ';
    } else {
      out += pending;
    }
    pending.clear();
  }
  // A sequence cut off at the end of the text also becomes U+FFFD.
  if (!pending.empty()) out += "\uFFFD";
  return out;
}

std::string html_escaped(std::string_view utf8) {
  std::string out;
  // Escaping runs over repaired UTF-8, so the bytes of a multi-byte character all fall through the
  // default case unchanged.
  for (const char c : valid_utf8(utf8)) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string comment_text(std::string_view bytes, platform::CodePage page) {
  std::string out;
  // Each byte, control bytes included, maps to its glyph in the code page, so the comment reads as
  // it does on screen.
  for (char c : bytes) out += platform::glyph_utf8_of(page, static_cast<unsigned char>(c));
  return out;
}

std::string number_text(Real value) {
  // real_text pads the number to a fixed width; trimming removes those blanks.
  return std::string(trimmed(view(real_text(value))));
}

std::string block_label(const DiagramBlock& block, platform::CodePage page, bool on_algebraic_loop,
                        bool compact) {
  // The heading is a table of its own, so that the badges keep their size.
  std::string label = "<TABLE BORDER=\"0\" CELLBORDER=\"0\" CELLSPACING=\"2\" CELLPADDING=\"1\">";
  label += "<TR><TD ALIGN=\"LEFT\"><TABLE BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"1\"><TR>";
  label += "<TD ALIGN=\"LEFT\"><B>" + std::to_string(block.number) + " " +
           std::string(trimmed(catalogue::name_of(block.type))) + "</B></TD>";
  // Each plot entry that shows the block adds a spacer cell and its tag after the heading.
  for (int entry : block.plot_entries) label += "<TD> </TD>" + tag_cell(entry);
  label += "</TR></TABLE></TD></TR>";
  if (on_algebraic_loop) label += "<TR><TD ALIGN=\"LEFT\"><B>algebraic loop</B></TD></TR>";
  if (!block.comment.empty()) {
    label += "<TR><TD ALIGN=\"LEFT\"><I>" + html_escaped(comment_text(block.comment, page)) +
             "</I></TD></TR>";
  }
  // A compact label drops only the parameters; heading, loop note and comment stay.
  if (!compact) label += parameter_rows(block);
  label += "</TABLE>";
  return label;
}

std::vector<std::string> input_marks(const DiagramBlock& block) {
  const auto& roles = catalogue::type_of(block.type).roles;
  // One subtracted input makes every other input show "+", so the signs read against each other.
  const bool signed_inputs = std::any_of(block.inputs.begin(), block.inputs.end(),
                                         [](const BlockInput& input) { return input.subtracted; });
  std::vector<std::string> marks;
  bool any = false;
  for (std::size_t k = 0; k < block.inputs.size(); ++k) {
    std::string mark;
    if (block.inputs[k].subtracted) {
      mark = "\u2212";
    } else if (signed_inputs) {
      mark = "+";
    }
    if (k < roles.size() && !roles[k].empty()) {
      if (!mark.empty()) mark += ' ';
      mark += roles[k];
    }
    any = any || !mark.empty();
    marks.push_back(std::move(mark));
  }
  // When no input has a sign or a role, the result is empty and the caller draws no port column;
  // e.g. two plain inputs of a type without roles give no marks.
  if (!any) marks.clear();
  return marks;
}

std::string with_input_cells(const std::string& label, const std::vector<std::string>& marks) {
  std::string table = "<TABLE BORDER=\"0\" CELLBORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\">";
  for (std::size_t k = 0; k < marks.size(); ++k) {
    table += "<TR><TD PORT=\"i" + std::to_string(k + 1) + "\" ALIGN=\"LEFT\" CELLPADDING=\"3\">";
    const std::string_view mark = marks[k];
    // A sign alone is drawn large and bold, a role at the block text's size.
    const std::size_t sign_size = mark.starts_with("+") ? 1 : mark.starts_with("\u2212") ? 3 : 0;
    if (sign_size > 0) {
      table += "<FONT POINT-SIZE=\"15\"><B>";
      table += mark.substr(0, sign_size);
      table += "</B></FONT>";
    }
    table += html_escaped(mark.substr(sign_size));
    // An empty mark gets a blank, so its cell is never empty.
    if (mark.empty()) table += ' ';
    table += "</TD>";
    if (k == 0) {
      // The label's cell spans every input row, so the ports stack down its left side in input
      // order.
      table += "<TD ROWSPAN=\"" + std::to_string(marks.size()) + "\">" + label + "</TD>";
    }
    table += "</TR>";
  }
  return table + "</TABLE>";
}

}  // namespace korvel::diagram

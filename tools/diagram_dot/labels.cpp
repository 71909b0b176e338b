#include "tools/diagram_dot/labels.h"

#include "korvel/model/catalogue.h"
#include "korvel/text/number_text.h"
#include "tools/diagram_dot/parameter_names.h"
#include "tools/handout_palette.h"

namespace korvel::diagram {
namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string badge_cell(int entry) {
  const handout::EntryStyle& style = handout::kEntryStyles[static_cast<std::size_t>(entry)];
  std::string cell = "<TD BORDER=\"1\" COLOR=\"" + std::string(style.colour) + "\"";
  if (style.dashed) cell += " STYLE=\"dashed\"";
  cell += "><FONT COLOR=\"" + std::string(style.colour) + "\"><B>" + std::string(style.name) +
          "</B></FONT></TD>";
  return cell;
}

std::string parameter_rows(const DiagramBlock& block) {
  const std::string cell = "<TR><TD ALIGN=\"LEFT\">";
  std::string rows;
  const auto count = static_cast<int>(block.parameters.size());
  if (block.type == catalogue::kFnc) {
    for (int point = 0; 2 * point + 1 < count; ++point) {
      const std::string n = std::to_string(point + 1);
      rows += cell;
      rows += "X" + n + " = ";
      rows += number_text(block.parameters[2 * point]);
      rows += "   Y" + n + " = ";
      rows += number_text(block.parameters[2 * point + 1]);
      rows += "</TD></TR>";
    }
    return rows;
  }
  for (int k = 0; k < count; ++k) {
    rows += cell + html_escaped(parameter_name(block.type, k)) + " = " +
            number_text(block.parameters[static_cast<std::size_t>(k)]) + "</TD></TR>";
  }
  return rows;
}

}  // namespace

std::string html_escaped(std::string_view utf8) {
  std::string out;
  platform::Utf8Decoder decoder;
  std::string pending;
  for (char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    pending += c;
    const auto state = decoder.feed(byte);
    if (state == platform::Utf8Decoder::State::kMore) continue;
    if (state == platform::Utf8Decoder::State::kInvalid) {
      out += "\uFFFD";
    } else if (c == '&' && pending.size() == 1) {
      out += "&amp;";
    } else if (c == '<' && pending.size() == 1) {
      out += "&lt;";
    } else if (c == '>' && pending.size() == 1) {
      out += "&gt;";
    } else if (c == '"' && pending.size() == 1) {
      out += "&quot;";
    } else if (pending.size() == 1 && byte < 0x20) {
      out += ' ';
    } else {
      out += pending;
    }
    pending.clear();
  }
  if (!pending.empty()) out += "\uFFFD";
  return out;
}

std::string comment_text(std::string_view bytes, platform::CodePage page) {
  std::string out;
  for (char c : bytes) out += platform::glyph_utf8_of(page, static_cast<unsigned char>(c));
  return out;
}

std::string number_text(Real value) {
  return std::string(trimmed(view(real_text(value))));
}

std::string block_label(const DiagramBlock& block, platform::CodePage page) {
  // The heading is a table of its own, so that the badges keep their size.
  std::string label = "<TABLE BORDER=\"0\" CELLBORDER=\"0\" CELLSPACING=\"2\" CELLPADDING=\"1\">";
  label += "<TR><TD ALIGN=\"LEFT\"><TABLE BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"1\"><TR>";
  label += "<TD ALIGN=\"LEFT\"><B>" + std::to_string(block.number) + " " +
           std::string(trimmed(catalogue::name_of(block.type))) + "</B></TD>";
  for (int entry : block.plot_entries) label += "<TD> </TD>" + badge_cell(entry);
  label += "</TR></TABLE></TD></TR>";
  if (!block.comment.empty()) {
    label += "<TR><TD ALIGN=\"LEFT\"><I>" + html_escaped(comment_text(block.comment, page)) +
             "</I></TD></TR>";
  }
  label += parameter_rows(block);
  label += "</TABLE>";
  return label;
}

}  // namespace korvel::diagram

// Writes or checks the parts of the documentation that are made from the
// program's own tables: docs/blocks.md with docs/blocks.json beside it (the
// web page's block reference), docs/commands.json, the block and command sections of
// docs/korvel.1 and the command table of README.md. `korvel-docs check DIR`
// (DIR the source tree) fails when a committed file differs from what the
// tables give, so the documents cannot drift from the code.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>

#include "korvel/model/catalogue.h"
#include "korvel/shell/command_table.h"
#include "tools/block_groups.h"
#include "tools/handout_palette.h"

namespace {

namespace catalogue = korvel::catalogue;
using catalogue::BlockType;

// The catalogue's rows without its placeholder for type 0.
std::span<const BlockType> block_rows() {
  // Index 0 of kBlockTypes is the placeholder for type 0, so every listing below starts at the
  // first real type.
  return std::span(catalogue::kBlockTypes).subspan(1);
}

// The roles as a diagram labels the inputs: "u1 clk, u2 J, u3 K".
std::string roles_text(const BlockType& type) {
  std::string text;
  // Inputs without a role are skipped but keep their number: roles "", "J" give "u2 J".
  for (std::size_t k = 0; k < type.roles.size(); ++k) {
    if (type.roles[k].empty()) continue;
    if (!text.empty()) text += ", ";
    text += 'u';
    text += std::to_string(k + 1);
    text += ' ';
    text += type.roles[k];
  }
  return text;
}

std::string inputs_text(const BlockType& type) {
  // A minimum of 2 with roles gives text such as "2 or more: ... (labelled in diagrams u1 clk, u2
  // J)". A type with no minimum reads "none", whatever its inputs text says.
  const int minimum = type.min_inputs();
  if (minimum == 0) return "none";
  std::string text = minimum == 1 ? "1 or more" : std::to_string(minimum) + " or more";
  text += ": ";
  text += type.inputs;
  const std::string roles = roles_text(type);
  if (!roles.empty()) text += " (labelled in diagrams " + roles + ")";
  return text;
}

// The types whose output changes only at events, which plots draw as steps.
std::string stepped_types() {
  // The names are joined in catalogue order; the same list opens both the markdown and the roff
  // block sections.
  std::string text;
  for (const BlockType& type : block_rows()) {
    if (!type.output_at_events) continue;
    if (!text.empty()) text += ", ";
    text += type.typed_name();
  }
  return text;
}

std::string parameter_text(const catalogue::Parameter& p) {
  // The name and its detail are joined with nothing between them, so any separator belongs to the
  // detail text.
  return std::string(p.name) + std::string(p.detail);
}

std::string parameters_text(const BlockType& type) {
  // An FNC block gives only its first parameter's text, without a P number.
  if (catalogue::code_of(type) == catalogue::kFnc) return parameter_text(type.parameters[0]);
  std::string text;
  int n = 0;
  // Unnamed parameters are skipped without using a number: names K, (empty), T give "P1 K; P2 T".
  // A type with no named parameter reads "none".
  for (const catalogue::Parameter& p : type.parameters) {
    if (p.name.empty()) continue;
    if (n > 0) text += "; ";
    text += 'P';
    text += std::to_string(++n);
    text += ' ';
    text += parameter_text(p);
  }
  return n == 0 ? "none" : text;
}

// The textbook words of a type: "dead time, transport delay".
std::string known_as_text(const BlockType& type) {
  std::string text;
  for (std::string_view word : type.known_as) {
    if (word.empty()) continue;
    if (!text.empty()) text += ", ";
    text += word;
  }
  return text;
}

std::string markdown_cell(std::string_view text) {
  std::string out;
  for (char c : text) {
    // Escapes '|' as "\|" so a cell's text cannot split the table row; nothing else is changed.
    if (c == '|') out += '\\';
    out += c;
  }
  return out;
}

std::string blocks_markdown() {
  std::ostringstream out;
  out << "# KORVEL block reference\n\n"
         "<!-- Made by korvel-docs from the program's block catalogue; edit "
         "korvel/model/block_types.h, not this file. -->\n\n"
         "A block is typed in the structure phase as `number,NAME,input,input,...;comment` "
         "(a negative input is subtracted) and given its parameters in the parameter phase as "
         "`number,P1,P2,...`. An FNC block's structure line ends with its number of points, "
         "`number,FNC,input,NPAR`, and its points are typed as `N,X,Y`.\n\n"
         "In the formulas, x is the input sum (all inputs added, inverted ones subtracted), "
         "u1, u2, ... are the inputs in the order typed, t is the simulation time, h the step "
         "DELTA and y the output. Times are in the model's time unit, the unit of DELTA. "
         "Logic values are 1 for true and 0 for false; an input counts as true when it is above "
         "0. Blocks marked H are history blocks: they compute their output from the previous "
         "step, are placed first in the execution order and so may close a feedback loop. "
         "INT, LMI, FIO, the storage elements C to K and PID integrate with one Euler step and "
         "then the two-step Adams-Bashforth rule; EUL and LME with Euler steps only.\n";
  out << "\nThe output of " << stepped_types()
      << " changes only at events (a clock edge, a sampling instant, a logic input "
         "crossing 0); korvel-results draws them as steps.\n";
  // Sections follow the order of kBlockGroups, and a type whose group is not listed there appears
  // in no section.
  for (auto group : korvel::docs::kBlockGroups) {
    out << "\n## " << korvel::docs::group_title(group) << "\n\n"
        << "| block | computes | inputs | parameters | known as |\n|---|---|---|---|---|\n";
    for (const BlockType& type : block_rows()) {
      if (type.group != group) continue;
      // Each row holds the typed name, the type code, H for a history block, and then the cells.
      out << "| `" << type.typed_name() << "` " << int{catalogue::code_of(type)}
          << (type.history() ? " H" : "") << " | " << markdown_cell(type.computes) << " | "
          << markdown_cell(inputs_text(type)) << " | " << markdown_cell(parameters_text(type))
          << " | " << markdown_cell(known_as_text(type)) << " |\n";
    }
  }
  return out.str();
}

// Roff text: backslashes escaped, a minus sign kept from becoming a hyphen,
// nothing at the start of a line taken as a request.
std::string roff(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '(')) {
      out += "\\-";
    } else {
      out += c;
    }
  }
  // Only the first character of the whole text is checked for '.' or '\''.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

// A JSON string: quotes, backslashes and control characters escaped.
std::string json_string(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    // Bytes are read unsigned, so bytes of 0x80 and above pass through unescaped.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      constexpr std::string_view kHex = "0123456789abcdef";
      out += "\\u00";
      out += kHex[byte >> 4U];
      out += kHex[byte & 0xfU];
    } else {
      out += c;
    }
  }
  return out + '"';
}

// The reference as the web page reads it: one object per type, one a line,
// in the order of the markdown's sections.
std::string blocks_json() {
  std::ostringstream out;
  out << "[\n";
  // first puts a comma before every object except the first one over all the groups.
  bool first = true;
  for (auto group : korvel::docs::kBlockGroups) {
    for (const BlockType& type : block_rows()) {
      if (type.group != group) continue;
      out << (first ? "" : ",\n") << "{\"name\": " << json_string(type.typed_name())
          << ", \"code\": " << int{catalogue::code_of(type)}
          << ", \"history\": " << (type.history() ? "true" : "false")
          << ", \"group\": " << json_string(korvel::docs::group_title(group))
          << ", \"computes\": " << json_string(type.computes)
          << ", \"inputs\": " << json_string(inputs_text(type))
          << ", \"parameters\": " << json_string(parameters_text(type)) << ", \"known_as\": [";
      // Empty words are left out, so a type with no words gets an empty array.
      bool first_word = true;
      for (std::string_view word : type.known_as) {
        if (word.empty()) continue;
        out << (first_word ? "" : ", ") << json_string(word);
        first_word = false;
      }
      out << "]}";
      first = false;
    }
  }
  out << "\n]\n";
  return out.str();
}

std::string blocks_roff() {
  std::ostringstream out;
  out << "The output of " << stepped_types()
      << " changes only at events; korvel-results draws them as steps.\n";
  for (auto group : korvel::docs::kBlockGroups) {
    out << ".SS " << korvel::docs::group_title(group) << "\n";
    for (const BlockType& type : block_rows()) {
      if (type.group != group) continue;
      // .TP followed by .B gives each type a tagged paragraph headed by its bold name.
      out << ".TP\n.B " << roff(type.typed_name()) << "\n(type " << int{catalogue::code_of(type)}
          << (type.history() ? ", history block" : "") << ") " << roff(type.computes)
          << ".\n.br\nInputs: " << roff(inputs_text(type))
          << ".\n.br\nParameters: " << roff(parameters_text(type)) << ".\n";
      const std::string known_as = known_as_text(type);
      if (!known_as.empty()) out << ".br\nKnown as: " << roff(known_as) << ".\n";
    }
  }
  return out.str();
}

// The plot entries' colours and lines, as the tools draw them.
std::string palette_roff() {
  std::ostringstream out;
  // Entry 0 of kEntryStyles is left out. Entries are separated by commas, and the last one ends
  // with a semicolon.
  for (std::size_t k = 1; k < korvel::handout::kEntryStyles.size(); ++k) {
    const auto& style = korvel::handout::kEntryStyles[k];
    out << style.name << " " << style.hue << " (" << style.colour << ") "
        << korvel::handout::line_name(style.line)
        << (k + 1 < korvel::handout::kEntryStyles.size() ? ",\n" : ";\n");
  }
  return out.str();
}

std::string commands_roff() {
  std::ostringstream out;
  for (const korvel::Command& command : korvel::command_table()) {
    out << ".TP\n.B " << roff(command.syntax) << "\n" << roff(command.summary) << ".\n";
  }
  return out.str();
}

std::string commands_markdown() {
  std::ostringstream out;
  out << "| command | what it does |\n|---|---|\n";
  for (const korvel::Command& command : korvel::command_table()) {
    out << "| `" << command.syntax << "` | " << markdown_cell(command.summary) << " |\n";
  }
  return out.str();
}

// The command table's rows for the web page's Help panel.
std::string commands_json() {
  std::ostringstream out;
  out << "[\n";
  const auto commands = korvel::command_table();
  // A comma follows every row except the last, so the array stays valid JSON.
  for (std::size_t k = 0; k < commands.size(); ++k) {
    out << "  {\"syntax\": " << json_string(commands[k].syntax)
        << ", \"summary\": " << json_string(commands[k].summary) << "}"
        << (k + 1 < commands.size() ? ",\n" : "\n");
  }
  out << "]\n";
  return out.str();
}

// Replaces the lines between the generated-section markers of `name`, in
// roff comments or in HTML comments.
bool replace_section(std::string& text, std::string_view name, const std::string& body,
                     bool html = false) {
  // Markers are whole lines: a roff comment line ".\" generated blocks begin", or an HTML line
  // "<!-- generated commands begin -->".
  const std::string open = html ? "<!-- generated " : ".\\\" generated ";
  const std::string close = html ? " -->\n" : "\n";
  const std::string begin = open + std::string(name) + " begin" + close;
  const std::string end = open + std::string(name) + " end" + close;
  const auto from = text.find(begin);
  const auto to = text.find(end);
  // Only the first occurrence of each marker counts. Both markers must exist with the end after
  // the begin; otherwise the text is left as it is and false is returned.
  if (from == std::string::npos || to == std::string::npos || to < from) return false;
  // Only the text between the markers is replaced and the markers are kept, so running again over
  // the result gives the same text.
  text.replace(from + begin.size(), to - from - begin.size(), body);
  return true;
}

bool read_file(const std::string& path, std::string& text) {
  // Binary mode keeps line endings byte for byte, so the comparison in settle is exact.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

// Writes `wanted` to `path` or, when checking, reports whether it is there.
bool settle(const std::string& path, const std::string& wanted, bool check) {
  std::string present;
  const bool readable = read_file(path, present);
  // A file that already matches is never rewritten, in either mode.
  if (readable && present == wanted) return true;
  // In check mode an unreadable or missing file counts as out of date.
  if (check) {
    std::cerr << "korvel-docs: " << path << " is out of date; run korvel-docs write\n";
    return false;
  }
  // trunc discards the old contents; the stream's state after writing tells whether the write
  // worked.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << wanted;
  if (!out) {
    std::cerr << "korvel-docs: cannot write " << path << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Exactly two arguments are needed: the mode and the source tree.
  const std::string_view mode = argc == 3 ? argv[1] : "";
  if (mode != "check" && mode != "write") {
    std::cerr << "usage: korvel-docs check|write SOURCE_DIR\n";
    return 2;
  }
  const bool check = mode == "check";
  const std::string source = argv[2];
  // Each settle call comes before "&& ok", so every file is checked or written even after one
  // fails, and the exit status still reports the failure.
  bool ok = settle(source + "/docs/blocks.md", blocks_markdown(), check);
  ok = settle(source + "/docs/commands.json", commands_json(), check) && ok;
  ok = settle(source + "/docs/blocks.json", blocks_json(), check) && ok;

  const std::string readme_path = source + "/README.md";
  std::string readme;
  // The README's section is replaced in memory before settle compares or writes the file. A README
  // without its markers stops the run at once with status 1, before the manual is looked at.
  if (!read_file(readme_path, readme) ||
      !replace_section(readme, "commands", commands_markdown(), true)) {
    std::cerr << "korvel-docs: " << readme_path << " lacks its generated section\n";
    return 1;
  }
  ok = settle(readme_path, readme, check) && ok;

  const std::string manual_path = source + "/docs/korvel.1";
  std::string manual;
  // All three manual sections must be found. The first one missing ends the run with status 1
  // before the manual is settled.
  if (!read_file(manual_path, manual) || !replace_section(manual, "commands", commands_roff()) ||
      !replace_section(manual, "blocks", blocks_roff()) ||
      !replace_section(manual, "palette", palette_roff())) {
    std::cerr << "korvel-docs: " << manual_path << " lacks its generated sections\n";
    return 1;
  }
  ok = settle(manual_path, manual, check) && ok;
  return ok ? 0 : 1;
}

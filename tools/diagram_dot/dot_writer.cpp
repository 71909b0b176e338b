#include "tools/diagram_dot/dot_writer.h"

#include <set>
#include <utility>
#include <vector>

#include "korvel/model/catalogue.h"
#include "tools/diagram_dot/labels.h"
#include "tools/diagram_dot/loops.h"

namespace korvel::diagram {
namespace {

constexpr std::string_view kLoopColour = "red";
constexpr std::string_view kFontName = "DejaVu Sans";

// An attribute's value: quoted text, or an HTML-like label.
struct Value {
  std::string text;
  bool html = false;
};
using Attributes = std::vector<std::pair<std::string_view, Value>>;

std::string quoted(std::string_view text) {
  std::string out(1, '"');
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

// Appends "\tSUBJECT [NAME=VALUE, ...];", appended piece by piece, as GCC 12
// warns wrongly about "text" + string.
void statement(std::string& out, std::string_view subject, const Attributes& attributes) {
  out += '\t';
  out += subject;
  out += " [";
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    const auto& [name, value] = attributes[i];
    if (i > 0) out += ", ";
    out += name;
    out += '=';
    if (value.html) {
      out += '<';
      out += value.text;
      out += '>';
    } else {
      out += quoted(value.text);
    }
  }
  out += "];\n";
}

// What every block, input and the picture have unless set on them.
std::string defaults(const std::string& title) {
  const std::string font(kFontName);
  std::string out;
  statement(out, "graph",
            {{"rankdir", {"LR"}},
             {"bgcolor", {"white"}},
             {"fontname", {font}},
             {"labelloc", {"t"}},
             {"nodesep", {"0.3"}},
             {"ranksep", {"0.6"}},
             {"label", {title, true}}});
  statement(out, "node",
            {{"shape", {"box"}},
             {"fontname", {font}},
             {"fontsize", {"11"}},
             {"label", {"\\N"}},
             {"peripheries", {"1"}},
             {"style", {"solid"}},
             {"color", {"black"}},
             {"fontcolor", {"black"}}});
  // The minus sign at the head of a subtracted input.
  statement(out, "edge",
            {{"sign", {""}},
             {"headlabel", {""}},
             {"labelfontname", {font}},
             {"labelfontsize", {"16"}},
             {"constraint", {"true"}},
             {"style", {"solid"}},
             {"color", {"black"}}});
  return out;
}

// Separated by commas, as SVG viewers run blanks together. The blank after
// the bold name opens a text run of its own, whose leading blank SVG drops: a
// no-break space keeps it.
std::string title_label(const ModelGraph& graph, std::string_view title) {
  std::string label = "<B>" + html_escaped(title) + "</B>\u00A0\u2014 DELTA " +
                      number_text(graph.delta) + ", FINAL TIME " + number_text(graph.final_time);
  if (graph.time_on_x) label += ", X: the time";
  return label;
}

// Appended rather than "b" + ..., which GCC 12 warns about wrongly.
std::string node_name(char prefix, int number) {
  std::string name(1, prefix);
  name += std::to_string(number);
  return name;
}

}  // namespace

std::string dot_of(const ModelGraph& graph, std::string_view title, platform::CodePage page) {
  std::string out = "digraph model {\n";
  out += defaults(title_label(graph, title));
  const LoopAnalysis loops = analyse_loops(graph);
  std::set<int> numbers;
  for (std::size_t i = 0; i < graph.blocks.size(); ++i) {
    const DiagramBlock& block = graph.blocks[i];
    numbers.insert(block.number);
    Attributes attributes{{"label", {block_label(block, page), true}}};
    if (catalogue::is_history(block.type)) attributes.push_back({"peripheries", {"2"}});
    if (loops.algebraic[i]) {
      attributes.push_back({"color", {std::string(kLoopColour)}});
      attributes.push_back({"fontcolor", {std::string(kLoopColour)}});
    }
    statement(out, node_name('b', block.number), attributes);
  }
  // A dashed stub for each number that inputs name but no block has.
  std::set<int> stubs;
  for (const DiagramBlock& block : graph.blocks) {
    for (const BlockInput& input : block.inputs) {
      if (numbers.contains(input.block) || !stubs.insert(input.block).second) continue;
      statement(out, node_name('u', input.block),
                {{"label", {std::to_string(input.block)}}, {"style", {"dashed"}}});
    }
  }
  for (std::size_t i = 0; i < graph.blocks.size(); ++i) {
    const DiagramBlock& block = graph.blocks[i];
    for (std::size_t k = 0; k < block.inputs.size(); ++k) {
      const BlockInput& input = block.inputs[k];
      const bool undefined = !numbers.contains(input.block);
      Attributes attributes{{"sign", {input.subtracted ? "-" : "+"}}};
      if (input.subtracted) attributes.push_back({"headlabel", {"\u2212"}});
      if (undefined) attributes.push_back({"style", {"dashed"}});
      if (loops.feedback[i][k]) attributes.push_back({"constraint", {"false"}});
      if (loops.algebraic_input[i][k]) {
        attributes.push_back({"color", {std::string(kLoopColour)}});
      }
      std::string edge = node_name(undefined ? 'u' : 'b', input.block);
      edge += " -> ";
      edge += node_name('b', block.number);
      statement(out, edge, attributes);
    }
  }
  return out + "}\n";
}

}  // namespace korvel::diagram

#include "tools/diagram_dot/dot_writer.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "korvel/model/catalogue.h"
#include "tools/diagram_dot/diagram_key.h"
#include "tools/diagram_dot/labels.h"
#include "tools/diagram_dot/loops.h"
#include "tools/diagram_dot/rows.h"
#include "tools/handout_palette.h"

namespace korvel::diagram {
namespace {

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

std::string caption(const std::string& title, bool narrow_key) {
  std::string label = "<TABLE BORDER=\"0\" CELLSPACING=\"4\"><TR><TD>";
  label += title;
  label += "</TD></TR><TR><TD>";
  label += diagram_key(narrow_key);
  label += "</TD></TR></TABLE>";
  return label;
}

// What every block, input and the picture have unless set on them.
// The picture's label, at its foot as a figure's caption: the title over the
// key. (A cluster holding the title above the blocks would bend the loops'
// arrows out of their way.)
std::string defaults(const std::string& title, bool narrow_key) {
  const std::string font(kFontName);
  std::string out;
  statement(out, "graph",
            {{"rankdir", {"LR"}},
             {"bgcolor", {"white"}},
             {"fontname", {font}},
             {"labelloc", {"b"}},
             {"nodesep", {"0.3"}},
             {"ranksep", {"0.6"}},
             {"label", {caption(title, narrow_key), true}}});
  statement(out, "node",
            {{"shape", {"box"}},
             {"fontname", {font}},
             {"fontsize", {"11"}},
             {"label", {"\\N"}},
             {"peripheries", {"1"}},
             {"penwidth", {"1"}},
             {"style", {"solid"}},
             {"color", {"black"}},
             {"fontcolor", {"black"}}});
  // sign and role: "+" or "-", and the input's role, for scripts that read
  // the description.
  statement(out, "edge",
            {{"sign", {""}},
             {"role", {""}},
             {"constraint", {"true"}},
             {"penwidth", {"1"}},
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

// A node's name, or an input port's: appended rather than "b" + ..., which
// GCC 12 warns about wrongly.
std::string node_name(char prefix, int number) {
  std::string name(1, prefix);
  name += std::to_string(number);
  return name;
}

// Each row a cluster of its own, so that rows do not interleave, and an
// unseen anchor left of each, the anchors in one rank top to bottom in row
// order, each row's first rank right of its anchor.
void write_rows(std::string& out, const ModelGraph& graph, const Rows& rows) {
  for (int r = 0; r < rows.count; ++r) {
    out += "\tsubgraph cluster_row";
    out += std::to_string(r);
    out += " {\n\t\tstyle=invis;\n\t\tlabel=\"\";\n";
    for (std::size_t i = 0; i < graph.blocks.size(); ++i) {
      if (rows.row[i] != r) continue;
      out += "\t\t";
      out += node_name('b', graph.blocks[i].number);
      out += ";\n";
    }
    out += "\t}\n";
    statement(out, node_name('r', r),
              {{"shape", {"point"}}, {"style", {"invis"}}, {"width", {"0"}}, {"label", {""}}});
  }
  out += "\t{rank=same;";
  for (int r = 0; r < rows.count; ++r) {
    out += ' ';
    out += node_name('r', r);
    out += ';';
  }
  out += "}\n";
  // An edge's subject, appended piece by piece for GCC 12 as above.
  const auto edge = [](const std::string& tail, const std::string& head) {
    std::string subject = tail;
    subject += " -> ";
    subject += head;
    return subject;
  };
  for (int r = 0; r + 1 < rows.count; ++r) {
    statement(out, edge(node_name('r', r), node_name('r', r + 1)), {{"style", {"invis"}}});
  }
  // Blocks further on follow their inputs within the row; an unseen edge
  // longer than one rank would take room in every rank it passes.
  for (std::size_t i = 0; i < graph.blocks.size(); ++i) {
    if (rows.local_rank[i] != 0) continue;
    statement(out, edge(node_name('r', rows.row[i]), node_name('b', graph.blocks[i].number)),
              {{"style", {"invis"}}});
  }
}

}  // namespace

std::string dot_of(const ModelGraph& graph, std::string_view title, platform::CodePage page,
                   const DotOptions& options) {
  std::string out = "digraph model {\n";
  out += defaults(title_label(graph, title), options.narrow_key);
  const LoopAnalysis loops = analyse_loops(graph);
  const Rows rows = rows_of(graph, loops, options.compact, options.width_limit);
  // Blocks by number, for an input's row.
  std::map<int, std::size_t> index;
  for (std::size_t i = 0; i < graph.blocks.size(); ++i) index.emplace(graph.blocks[i].number, i);
  std::set<int> numbers;
  for (std::size_t i = 0; i < graph.blocks.size(); ++i) {
    const DiagramBlock& block = graph.blocks[i];
    numbers.insert(block.number);
    const std::vector<std::string> marks = input_marks(block);
    std::string label = block_label(block, page, loops.algebraic[i], options.compact);
    if (!marks.empty()) label = with_input_cells(label, marks);
    Attributes attributes{{"label", {label, true}}};
    if (catalogue::is_history(block.type)) attributes.push_back({"peripheries", {"2"}});
    if (loops.algebraic[i]) {
      attributes.push_back({"color", {std::string(handout::kLoopColour)}});
      attributes.push_back({"fontcolor", {std::string(handout::kLoopColour)}});
      attributes.push_back({"penwidth", {"3"}});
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
    const auto& roles = catalogue::type_of(block.type).roles;
    const bool ports = !input_marks(block).empty();
    for (std::size_t k = 0; k < block.inputs.size(); ++k) {
      const BlockInput& input = block.inputs[k];
      const bool undefined = !numbers.contains(input.block);
      Attributes attributes{{"sign", {input.subtracted ? "-" : "+"}}};
      if (k < roles.size() && !roles[k].empty()) {
        attributes.push_back({"role", {std::string(roles[k])}});
      }
      if (undefined) attributes.push_back({"style", {"dashed"}});
      std::string port;
      if (ports) port = node_name('i', static_cast<int>(k) + 1) + ':';
      if (loops.closing[i][k]) {
        // Out of the ranking, leaving below and coming back in from below.
        attributes.push_back({"constraint", {"false"}});
        attributes.push_back({"tailport", {"s"}});
        attributes.push_back({"headport", {ports ? port + "sw" : "s"}});
      } else {
        if (ports) attributes.push_back({"headport", {port + "w"}});
        // From one row into a later one: the wrap, out of the ranking.
        const auto from = index.find(input.block);
        if (from != index.end() && rows.row[from->second] != rows.row[i]) {
          attributes.push_back({"constraint", {"false"}});
          attributes.push_back({"tailport", {"s"}});
          if (!ports) attributes.push_back({"headport", {"n"}});
        }
      }
      if (loops.algebraic_input[i][k]) {
        attributes.push_back({"color", {std::string(handout::kLoopColour)}});
        attributes.push_back({"penwidth", {"2.5"}});
      }
      std::string edge = node_name(undefined ? 'u' : 'b', input.block);
      edge += " -> ";
      edge += node_name('b', block.number);
      statement(out, edge, attributes);
    }
  }
  if (rows.count > 1) write_rows(out, graph, rows);
  return out + "}\n";
}

}  // namespace korvel::diagram

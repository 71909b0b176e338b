#include "tools/korvel_diagram/drawing.h"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "korvel/model/catalogue.h"
#include "tools/korvel_diagram/labels.h"
#include "tools/korvel_diagram/loops.h"

namespace korvel::diagram {
namespace {

constexpr const char* kLoopColour = "red";
constexpr const char* kFontName = "DejaVu Sans";

// cgraph takes its strings as char* but does not change them.
char* text(const char* s) {
  return const_cast<char*>(s);
}

struct GraphCloser {
  void operator()(Agraph_t* g) const { agclose(g); }
};
using Graph = std::unique_ptr<Agraph_t, GraphCloser>;

void set(void* object, const char* name, const std::string& value) {
  agset(object, text(name), text(value.c_str()));
}

// HTML-like labels are strings cgraph marks as such.
void set_html(Agraph_t* g, void* object, const char* name, const std::string& html) {
  char* marked = agstrdup_html(g, text(html.c_str()));
  agset(object, text(name), marked);
  agstrfree(g, marked);
}

// The diagram's attributes and their defaults: what every block, input and
// the picture have unless set on them.
struct Attribute {
  int kind;
  const char* name;
  const char* default_value;
};
constexpr Attribute kAttributes[] = {
    {AGRAPH, "rankdir", "LR"},
    {AGRAPH, "bgcolor", "white"},
    {AGRAPH, "fontname", kFontName},
    {AGRAPH, "labelloc", "t"},
    {AGRAPH, "nodesep", "0.3"},
    {AGRAPH, "ranksep", "0.6"},
    {AGRAPH, "label", ""},
    {AGNODE, "shape", "box"},
    {AGNODE, "fontname", kFontName},
    {AGNODE, "fontsize", "11"},
    {AGNODE, "label", "\\N"},
    {AGNODE, "peripheries", "1"},
    {AGNODE, "style", "solid"},
    {AGNODE, "color", "black"},
    {AGNODE, "fontcolor", "black"},
    {AGEDGE, "sign", ""},
    {AGEDGE, "headlabel", ""},
    // The minus sign at the head of a subtracted input.
    {AGEDGE, "labelfontname", kFontName},
    {AGEDGE, "labelfontsize", "16"},
    {AGEDGE, "constraint", "true"},
    {AGEDGE, "style", "solid"},
    {AGEDGE, "color", "black"},
};

void declare_attributes(Agraph_t* g) {
  for (const Attribute& a : kAttributes) agattr(g, a.kind, text(a.name), text(a.default_value));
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

// Builds the graph: a node per block, a dashed stub per number that inputs
// name but no block has, an edge per input.
Graph build(const ModelGraph& graph, std::string_view title, platform::CodePage page) {
  Graph g(agopen(text("model"), Agdirected, nullptr));
  declare_attributes(g.get());
  set_html(g.get(), g.get(), "label", title_label(graph, title));

  const LoopAnalysis loops = analyse_loops(graph);
  std::map<int, Agnode_t*> nodes;
  for (std::size_t i = 0; i < graph.blocks.size(); ++i) {
    const DiagramBlock& block = graph.blocks[i];
    Agnode_t* node = agnode(g.get(), text(node_name('b', block.number).c_str()), 1);
    set_html(g.get(), node, "label", block_label(block, page));
    if (catalogue::is_history(block.type)) set(node, "peripheries", "2");
    if (loops.algebraic[i]) {
      set(node, "color", kLoopColour);
      set(node, "fontcolor", kLoopColour);
    }
    nodes[block.number] = node;
  }
  std::map<int, Agnode_t*> stubs;
  for (std::size_t i = 0; i < graph.blocks.size(); ++i) {
    const DiagramBlock& block = graph.blocks[i];
    for (std::size_t k = 0; k < block.inputs.size(); ++k) {
      const BlockInput& input = block.inputs[k];
      Agnode_t* from = nullptr;
      bool undefined = false;
      if (auto found = nodes.find(input.block); found != nodes.end()) {
        from = found->second;
      } else if (auto stub = stubs.find(input.block); stub != stubs.end()) {
        from = stub->second;
        undefined = true;
      } else {
        from = agnode(g.get(), text(node_name('u', input.block).c_str()), 1);
        set(from, "label", std::to_string(input.block));
        set(from, "style", "dashed");
        stubs[input.block] = from;
        undefined = true;
      }
      Agedge_t* edge = agedge(g.get(), from, nodes[block.number], nullptr, 1);
      set(edge, "sign", input.subtracted ? "-" : "+");
      if (input.subtracted) set(edge, "headlabel", "\u2212");
      if (undefined) set(edge, "style", "dashed");
      if (loops.feedback[i][k]) set(edge, "constraint", "false");
      if (loops.algebraic_input[i][k]) {
        set(edge, "color", kLoopColour);
      }
    }
  }
  return g;
}

std::string dot_text(Agraph_t* g) {
  char* buffer = nullptr;
  std::size_t size = 0;
  FILE* stream = open_memstream(&buffer, &size);
  if (stream == nullptr) return {};
  agwrite(g, stream);
  std::fclose(stream);
  std::string out(buffer, size);
  std::free(buffer);
  return out;
}

}  // namespace

GraphvizContext::GraphvizContext() : context_(gvContext()) {}

GraphvizContext::~GraphvizContext() {
  gvFreeContext(context_);
}

Drawing draw(const ModelGraph& graph, std::string_view title, Format format,
             platform::CodePage page, const GraphvizContext& graphviz) {
  Drawing drawing;
  if (format == Format::kDot) {
    const Graph g = build(graph, title, page);
    drawing.bytes = dot_text(g.get());
    drawing.ok = !drawing.bytes.empty();
    if (!drawing.ok) drawing.error = "the graph description could not be written";
    return drawing;
  }
  GVC_t* context = graphviz.get();
  const Graph g = build(graph, title, page);
  if (gvLayout(context, g.get(), "dot") != 0) {
    drawing.error = "Graphviz could not lay the graph out";
    return drawing;
  }
  const char* renderer = format == Format::kPng ? "png" : "svg";
  char* data = nullptr;
  unsigned int length = 0;
  if (gvRenderData(context, g.get(), renderer, &data, &length) == 0) {
    drawing.bytes.assign(data, length);
    drawing.ok = true;
  } else {
    drawing.error = std::string("Graphviz could not render ") + renderer;
  }
  gvFreeRenderData(data);
  gvFreeLayout(context, g.get());
  return drawing;
}

}  // namespace korvel::diagram

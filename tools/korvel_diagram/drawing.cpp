/*
 * Produces a diagram's bytes from a model graph. The DOT text from dot_of is returned as it is, or
 * parsed back into a Graphviz graph, laid out with the dot engine and rendered in the chosen
 * format. GraphvizContext owns the Graphviz context that each layout and render uses.
 */
#include "tools/korvel_diagram/drawing.h"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <memory>

#include "tools/diagram_dot/dot_writer.h"

namespace korvel::diagram {
namespace {

struct GraphCloser {
  // Closes the graph when the handle leaves scope, including on the early error returns.
  void operator()(Agraph_t* g) const { agclose(g); }
};
using Graph = std::unique_ptr<Agraph_t, GraphCloser>;

}  // namespace

GraphvizContext::GraphvizContext() : context_(gvContext()) {}

GraphvizContext::~GraphvizContext() {
  gvFreeContext(context_);
}

Drawing draw(const ModelGraph& graph, std::string_view title, Format format,
             platform::CodePage page, const GraphvizContext& graphviz, const DotOptions& options) {
  Drawing drawing;
  std::string dot = dot_of(graph, title, page, options);
  if (format == Format::kDot) {
    drawing.bytes = std::move(dot);
    drawing.ok = true;
    return drawing;
  }
  // The picture is one dot pass over the very description --format=dot gives.
  const Graph g(agmemread(dot.c_str()));
  if (!g) {
    drawing.error = "Graphviz could not read the graph description";
    return drawing;
  }
  GVC_t* context = graphviz.get();
  if (gvLayout(context, g.get(), "dot") != 0) {
    drawing.error = "Graphviz could not lay the graph out";
    return drawing;
  }
  // Any format other than PNG and PDF renders SVG here; DOT has already returned above.
  const char* renderer = format == Format::kPng ? "png" : format == Format::kPdf ? "pdf" : "svg";
  char* data = nullptr;
  unsigned int length = 0;
  if (gvRenderData(context, g.get(), renderer, &data, &length) == 0) {
    // Copies the rendered bytes, so Graphviz's buffer can be freed below.
    drawing.bytes.assign(data, length);
    drawing.ok = true;
  } else {
    drawing.error = std::string("Graphviz could not render ") + renderer;
  }
  gvFreeRenderData(data);
  // The layout is freed before the Graph handle closes the graph on return.
  gvFreeLayout(context, g.get());
  return drawing;
}

}  // namespace korvel::diagram

#pragma once

#include <string>
#include <string_view>

#include "korvel/platform/code_page.h"
#include "tools/diagram_dot/dot_writer.h"
#include "tools/diagram_dot/model_graph.h"

struct GVC_s;

namespace korvel::diagram {

// Graphviz's context with its plugins. Make one for the whole process and
// keep it: the text layout under Graphviz keeps the last font name it saw,
// and a later context would read it after a freed one released it.
class GraphvizContext {
 public:
  GraphvizContext();
  ~GraphvizContext();
  GraphvizContext(const GraphvizContext&) = delete;
  GraphvizContext& operator=(const GraphvizContext&) = delete;
  GVC_s* get() const { return context_; }

 private:
  GVC_s* context_;
};

enum class Format { kSvg, kPng, kPdf, kDot };

// The bytes of a diagram, or why Graphviz could not make them.
struct Drawing {
  bool ok = false;
  std::string bytes;
  std::string error;
};

// The block diagram of `graph` under `title` (the file's name): for DOT the
// graph description itself, without a layout, so that it does not depend on
// the fonts installed; for SVG, PNG and PDF that description laid out by
// Graphviz's dot engine and rendered (PNG and PDF by its cairo renderer).
Drawing draw(const ModelGraph& graph, std::string_view title, Format format,
             platform::CodePage page, const GraphvizContext& graphviz,
             const DotOptions& options = {});

}  // namespace korvel::diagram

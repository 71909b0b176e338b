#pragma once

#include <string>
#include <string_view>

#include "korvel/platform/code_page.h"
#include "tools/diagram_dot/model_graph.h"

namespace korvel::diagram {

// The Graphviz graph description of a model's block diagram under `title`
// (the file's name). Every layout decision is in it, so that one pass of
// dot over it gives the picture wherever dot runs; writing it needs neither
// Graphviz nor files. A wide model is cut into rows (see rows.h).
struct DotOptions {
  bool compact = false;     // blocks with number, type and comment only
  bool narrow_key = false;  // the key in rows, for a page's width
  double width_limit = 0;   // points at the natural size; 0: none beyond the shape's
};
std::string dot_of(const ModelGraph& graph, std::string_view title, platform::CodePage page,
                   const DotOptions& options = {});

}  // namespace korvel::diagram

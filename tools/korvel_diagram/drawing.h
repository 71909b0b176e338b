#pragma once

#include <string>
#include <string_view>

#include "korvel/platform/code_page.h"
#include "tools/korvel_diagram/model_graph.h"

namespace korvel::diagram {

enum class Format { kSvg, kPng, kDot };

// The bytes of a diagram, or why Graphviz could not make them.
struct Drawing {
  bool ok = false;
  std::string bytes;
  std::string error;
};

// The block diagram of `graph` under `title` (the file's name): laid out by
// Graphviz's dot engine and rendered for SVG and PNG; for DOT the graph
// description itself, without a layout, so that it does not depend on the
// fonts installed.
Drawing draw(const ModelGraph& graph, std::string_view title, Format format,
             platform::CodePage page);

}  // namespace korvel::diagram

#pragma once

#include <vector>

#include "tools/diagram_dot/model_graph.h"

namespace korvel::diagram {

// The cycles a diagram marks, indexed like ModelGraph::blocks. An input that
// names no block belongs to no cycle; the others count whether or not the
// model would sort.
struct LoopAnalysis {
  // On a cycle that passes no history block: an algebraic loop.
  std::vector<bool> algebraic;
  // Per block, per input: the input is part of such a cycle.
  std::vector<std::vector<bool>> algebraic_input;
  // Per block, per input: the input feeds a history block from a block that
  // depends on it, so the edge closes a cycle and is drawn as feedback.
  std::vector<std::vector<bool>> feedback;
};

LoopAnalysis analyse_loops(const ModelGraph& graph);

}  // namespace korvel::diagram

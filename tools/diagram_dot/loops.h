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
  // Per block, per input: the input closes a loop. The model is walked from
  // its sources (blocks without inputs) in block-number order, then from any
  // block not yet reached, following each block's consumers in block-number
  // order; an input from a block on the walk's current path returns to it.
  // Dropping these inputs leaves no cycle, so the rest can run left to right.
  std::vector<std::vector<bool>> closing;
};

LoopAnalysis analyse_loops(const ModelGraph& graph);

}  // namespace korvel::diagram

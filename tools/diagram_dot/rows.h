#pragma once

#include <vector>

#include "tools/diagram_dot/loops.h"
#include "tools/diagram_dot/model_graph.h"

namespace korvel::diagram {

// A wide model cut into rows of ranks, decided from the model alone (dot has
// no wrap of its own, and a first layout would make the picture depend on
// two passes). Ranks are the longest path of forward inputs from the
// sources; a picture estimated more than 1.5 times as wide as high, its
// blocks more than 1.5 times as wide as the caption with its key, is cut into
// the fewest rows that bring it within that shape. A width limit (points,
// estimated) cuts it into at least as many rows as keep within it.
struct Rows {
  int count = 1;
  std::vector<int> row;         // per block (as ModelGraph::blocks)
  std::vector<int> local_rank;  // per block, from 0 at its row's start
};

Rows rows_of(const ModelGraph& graph, const LoopAnalysis& loops, bool compact,
             double width_limit = 0);

}  // namespace korvel::diagram

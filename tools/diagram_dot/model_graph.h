#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "korvel/model/model_store.h"
#include "korvel/real/real.h"

namespace korvel::diagram {

// One input of a block: the block it names (its magnitude) and whether it is
// subtracted (typed with a minus sign).
struct BlockInput {
  int block = 0;
  bool subtracted = false;
};

struct DiagramBlock {
  std::int16_t number = 0;
  std::uint8_t type = 0;
  std::vector<BlockInput> inputs;
  std::vector<Real> parameters;
  std::string comment;            // the stored bytes after the ';', undecoded
  std::vector<int> plot_entries;  // 0 the X entry, 1 to 4 the Y entries
};

// What a diagram shows of a model: its blocks in store order, a number once
// (the first record of a number, as the program finds it), the timing data
// and whether X is the time.
struct ModelGraph {
  std::vector<DiagramBlock> blocks;
  Real delta;
  Real final_time;
  bool time_on_x = false;
};

ModelGraph graph_of(ModelStore& model);

}  // namespace korvel::diagram

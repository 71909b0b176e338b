/*
 * Builds a ModelGraph from a ModelStore. It walks block_count records from the first one, keeping
 * only the first record of each block number, and copies each block's inputs, parameters and
 * comment. It then lists on each block every plot entry that names its number.
 */
#include "tools/diagram_dot/model_graph.h"

#include <set>

namespace korvel::diagram {

ModelGraph graph_of(ModelStore& model) {
  ModelGraph graph;
  graph.delta = model.delta();
  graph.final_time = model.final_time();
  graph.time_on_x = model.plot_entry(0).block == 0;
  std::set<std::int16_t> seen;
  std::uint32_t offset = ModelStore::first_record();
  for (int i = 0; i < model.block_count(); ++i, offset = model.next_record(offset)) {
    const RecordView record = model.record(offset);
    // A later record with a number already seen is skipped, but the loop header still moves the
    // offset on.
    if (!seen.insert(record.number()).second) continue;
    DiagramBlock block;
    block.number = record.number();
    block.type = record.type();
    for (int k = 0; k < record.input_count(); ++k) {
      const std::int16_t named = record.input(k);
      // For example, a stored input of -12 becomes block 12, marked subtracted.
      block.inputs.push_back({named < 0 ? -static_cast<int>(named) : named, named < 0});
    }
    for (int k = 0; k < model.parameter_count(offset); ++k) {
      block.parameters.push_back(record.parameter(k));
    }
    const std::string_view comment = model.comment(offset);
    // The comment's first stored byte is dropped.
    if (!comment.empty()) block.comment = std::string(comment.substr(1));
    graph.blocks.push_back(std::move(block));
  }
  for (int entry = 0; entry < kPlotEntryCount; ++entry) {
    const std::int16_t number = model.plot_entry(entry).block;
    for (DiagramBlock& block : graph.blocks) {
      if (block.number == number) block.plot_entries.push_back(entry);
    }
  }
  return graph;
}

}  // namespace korvel::diagram

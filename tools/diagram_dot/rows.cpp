#include "tools/diagram_dot/rows.h"

#include <algorithm>
#include <cstddef>
#include <map>

namespace korvel::diagram {
namespace {

// Rough sizes in points of what dot draws: an 11 point character, a label
// line, the gaps between ranks and between blocks (ranksep, nodesep), the
// caption's extent with its key, and the gap between rows.
constexpr double kCharacterWidth = 6.6;
constexpr double kLineHeight = 15;
constexpr double kBlockPadding = 18;
constexpr double kRankGap = 43;
constexpr double kBlockGap = 22;
constexpr double kCaptionWidth = 940;
constexpr double kCaptionHeight = 85;
constexpr double kRowGap = 52;  // the wrapping arrows pass between rows
constexpr double kMaxAspect = 1.5;

struct Extent {
  double width = 0;
  double height = 0;
};

Extent block_extent(const DiagramBlock& block, bool compact) {
  const std::size_t heading = 10 + 4 * block.plot_entries.size();
  std::size_t widest = std::max(heading, block.comment.size());
  std::size_t lines = block.comment.empty() ? 1 : 2;
  if (!compact) {
    widest = std::max<std::size_t>(widest, 16);
    lines += block.parameters.size();
  }
  return {static_cast<double>(widest) * kCharacterWidth + kBlockPadding,
          static_cast<double>(lines) * kLineHeight + kBlockPadding};
}

// The longest path of forward inputs from a source to each block.
std::vector<int> ranks_of(const ModelGraph& graph, const LoopAnalysis& loops) {
  std::map<int, std::size_t> index;
  for (std::size_t i = 0; i < graph.blocks.size(); ++i) index.emplace(graph.blocks[i].number, i);
  std::vector<int> rank(graph.blocks.size(), 0);
  // Forward inputs leave no cycle: as many sweeps as blocks settle every rank.
  for (std::size_t sweep = 0; sweep < graph.blocks.size(); ++sweep) {
    bool changed = false;
    for (std::size_t i = 0; i < graph.blocks.size(); ++i) {
      const auto& inputs = graph.blocks[i].inputs;
      for (std::size_t k = 0; k < inputs.size(); ++k) {
        const auto from = index.find(inputs[k].block);
        if (from == index.end() || loops.closing[i][k]) continue;
        if (rank[from->second] + 1 > rank[i]) {
          rank[i] = rank[from->second] + 1;
          changed = true;
        }
      }
    }
    if (!changed) break;
  }
  return rank;
}

// The picture's estimated extent with `per_row` ranks to a row.
Extent picture_extent(const std::vector<Extent>& blocks, const std::vector<int>& rank, int ranks,
                      int per_row) {
  std::vector<Extent> columns(static_cast<std::size_t>(ranks));
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    Extent& column = columns[static_cast<std::size_t>(rank[i])];
    column.width = std::max(column.width, blocks[i].width);
    column.height += blocks[i].height + kBlockGap;
  }
  Extent picture;
  for (int start = 0; start < ranks; start += per_row) {
    Extent row;
    for (int r = start; r < std::min(ranks, start + per_row); ++r) {
      row.width += columns[static_cast<std::size_t>(r)].width + kRankGap;
      row.height = std::max(row.height, columns[static_cast<std::size_t>(r)].height);
    }
    picture.width = std::max(picture.width, row.width);
    picture.height += row.height + kRowGap;
  }
  return picture;
}

}  // namespace

Rows rows_of(const ModelGraph& graph, const LoopAnalysis& loops, bool compact, double width_limit) {
  const std::vector<int> rank = ranks_of(graph, loops);
  const int ranks = rank.empty() ? 0 : *std::max_element(rank.begin(), rank.end()) + 1;
  std::vector<Extent> blocks;
  for (const DiagramBlock& block : graph.blocks) blocks.push_back(block_extent(block, compact));
  int per_row = std::max(ranks, 1);
  const Extent whole = picture_extent(blocks, rank, ranks, per_row);
  // Below that the caption and key set the picture's width, and a lesson's
  // forward path stays on one line.
  if (whole.width > kMaxAspect * kCaptionWidth) {
    for (int rows = 2; rows <= ranks; ++rows) {
      per_row = (ranks + rows - 1) / rows;
      const Extent cut = picture_extent(blocks, rank, ranks, per_row);
      if (std::max(cut.width, kCaptionWidth) <= kMaxAspect * (cut.height + kCaptionHeight)) break;
    }
  }
  // A page's width: the fewest rows that keep within it.
  if (width_limit > 0) {
    for (int count = (ranks + per_row - 1) / per_row + 1;
         per_row > 1 && picture_extent(blocks, rank, ranks, per_row).width > width_limit; ++count) {
      per_row = (ranks + count - 1) / count;
    }
  }
  Rows rows;
  rows.count = ranks == 0 ? 1 : (ranks + per_row - 1) / per_row;
  for (const int r : rank) {
    rows.row.push_back(r / per_row);
    rows.local_rank.push_back(r % per_row);
  }
  return rows;
}

}  // namespace korvel::diagram

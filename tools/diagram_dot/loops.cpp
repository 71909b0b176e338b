#include "tools/diagram_dot/loops.h"

#include <algorithm>
#include <map>
#include <utility>

#include "korvel/model/catalogue.h"

namespace korvel::diagram {
namespace {

// sources[v][k]: the block (index) input k of block v names, -1 for none.
using Sources = std::vector<std::vector<int>>;

Sources sources_of(const ModelGraph& graph) {
  std::map<int, int> index_of;
  for (std::size_t i = 0; i < graph.blocks.size(); ++i) {
    index_of[graph.blocks[i].number] = static_cast<int>(i);
  }
  Sources sources(graph.blocks.size());
  for (std::size_t v = 0; v < graph.blocks.size(); ++v) {
    for (const BlockInput& input : graph.blocks[v].inputs) {
      const auto found = index_of.find(input.block);
      sources[v].push_back(found == index_of.end() ? -1 : found->second);
    }
  }
  return sources;
}

// Strongly connected components of the blocks `kept` allows, by Tarjan's
// method without recursion (a model may hold thousands of blocks in a
// chain). Returns each block's component (-1 when not kept) and marks in
// `cyclic` the blocks that lie on a cycle: a component of two or more, or a
// block feeding itself.
std::vector<int> components(const Sources& sources, const std::vector<bool>& kept,
                            std::vector<bool>& cyclic) {
  const int n = static_cast<int>(sources.size());
  std::vector<int> component(sources.size(), -1);
  std::vector<int> order(sources.size(), -1);
  std::vector<int> low(sources.size(), 0);
  std::vector<bool> on_stack(sources.size(), false);
  std::vector<int> stack;
  std::vector<std::pair<int, std::size_t>> walk;  // block, next source to visit
  cyclic.assign(sources.size(), false);
  int visited = 0;
  int components_found = 0;
  for (int root = 0; root < n; ++root) {
    if (!kept[root] || order[root] >= 0) continue;
    walk.emplace_back(root, 0);
    order[root] = low[root] = visited++;
    stack.push_back(root);
    on_stack[root] = true;
    while (!walk.empty()) {
      auto& [v, next] = walk.back();
      if (next < sources[v].size()) {
        const int u = sources[v][next++];
        if (u < 0 || !kept[u]) continue;
        if (u == v) cyclic[v] = true;
        if (order[u] < 0) {
          order[u] = low[u] = visited++;
          stack.push_back(u);
          on_stack[u] = true;
          walk.emplace_back(u, 0);
        } else if (on_stack[u]) {
          low[v] = std::min(low[v], order[u]);
        }
        continue;
      }
      const int done = v;
      walk.pop_back();
      if (!walk.empty()) low[walk.back().first] = std::min(low[walk.back().first], low[done]);
      if (low[done] != order[done]) continue;
      std::vector<int> members;
      int w = -1;
      do {
        w = stack.back();
        stack.pop_back();
        on_stack[w] = false;
        component[w] = components_found;
        members.push_back(w);
      } while (w != done);
      if (members.size() > 1) {
        for (int m : members) cyclic[m] = true;
      }
      ++components_found;
    }
  }
  return component;
}

// Per block, per input: the input comes from a block of the same component
// and so lies on one of its cycles.
std::vector<std::vector<bool>> inputs_on_cycles(const Sources& sources,
                                                const std::vector<int>& component,
                                                const std::vector<bool>& cyclic) {
  std::vector<std::vector<bool>> on_cycle(sources.size());
  for (std::size_t v = 0; v < sources.size(); ++v) {
    for (const int u : sources[v]) {
      on_cycle[v].push_back(u >= 0 && cyclic[v] && component[v] >= 0 &&
                            component[static_cast<std::size_t>(u)] == component[v]);
    }
  }
  return on_cycle;
}

// The blocks' indices in block-number order.
std::vector<int> by_number(const ModelGraph& graph) {
  std::vector<int> order(graph.blocks.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return graph.blocks[static_cast<std::size_t>(a)].number <
           graph.blocks[static_cast<std::size_t>(b)].number;
  });
  return order;
}

// A depth-first walk along the inputs' direction, without recursion.
std::vector<std::vector<bool>> loop_closing(const ModelGraph& graph, const Sources& sources) {
  const std::vector<int> order = by_number(graph);
  // Each block's consumers (block, input), the lower block number first.
  std::vector<std::vector<std::pair<int, std::size_t>>> consumers(sources.size());
  for (const int v : order) {
    const auto& inputs = sources[static_cast<std::size_t>(v)];
    for (std::size_t k = 0; k < inputs.size(); ++k) {
      if (inputs[k] >= 0) consumers[static_cast<std::size_t>(inputs[k])].emplace_back(v, k);
    }
  }
  std::vector<std::vector<bool>> closing(sources.size());
  for (std::size_t v = 0; v < sources.size(); ++v) closing[v].assign(sources[v].size(), false);
  enum class Mark { kUnseen, kOnPath, kDone };
  std::vector<Mark> mark(sources.size(), Mark::kUnseen);
  std::vector<std::pair<int, std::size_t>> path;  // block, next consumer to visit
  const auto walk_from = [&](int root) {
    mark[static_cast<std::size_t>(root)] = Mark::kOnPath;
    path.emplace_back(root, 0);
    while (!path.empty()) {
      auto& [u, next] = path.back();
      const auto& out = consumers[static_cast<std::size_t>(u)];
      if (next == out.size()) {
        mark[static_cast<std::size_t>(u)] = Mark::kDone;
        path.pop_back();
        continue;
      }
      const auto [v, k] = out[next++];
      if (mark[static_cast<std::size_t>(v)] == Mark::kOnPath) {
        closing[static_cast<std::size_t>(v)][k] = true;
      } else if (mark[static_cast<std::size_t>(v)] == Mark::kUnseen) {
        mark[static_cast<std::size_t>(v)] = Mark::kOnPath;
        path.emplace_back(v, 0);
      }
    }
  };
  const auto has_inputs = [&](int v) {
    const auto& inputs = sources[static_cast<std::size_t>(v)];
    return std::any_of(inputs.begin(), inputs.end(), [](int u) { return u >= 0; });
  };
  for (const int v : order) {
    if (!has_inputs(v)) walk_from(v);
  }
  for (const int v : order) {
    if (mark[static_cast<std::size_t>(v)] == Mark::kUnseen) walk_from(v);
  }
  return closing;
}

}  // namespace

LoopAnalysis analyse_loops(const ModelGraph& graph) {
  const std::size_t n = graph.blocks.size();
  const Sources sources = sources_of(graph);
  std::vector<bool> history(n);
  for (std::size_t v = 0; v < n; ++v) history[v] = catalogue::is_history(graph.blocks[v].type);

  LoopAnalysis analysis;
  // Without the history blocks only the cycles that pass none remain.
  std::vector<bool> instantaneous(n);
  for (std::size_t v = 0; v < n; ++v) instantaneous[v] = !history[v];
  const std::vector<int> loops = components(sources, instantaneous, analysis.algebraic);
  analysis.algebraic_input = inputs_on_cycles(sources, loops, analysis.algebraic);
  analysis.closing = loop_closing(graph, sources);
  return analysis;
}

}  // namespace korvel::diagram

/*
 * Reads a model file's bytes with the diagram reader and turns each non-empty plot entry into a
 * ModelEntry. Each entry gets its block number, its range read back through the program's own
 * number text, a legend from the graph block of that number, and whether that block's type outputs
 * only at events. A refused file yields nothing, with the reader's refusal passed on.
 */
#include "tools/korvel_results/plot_model.h"

#include <cmath>
#include <string_view>

#include "korvel/model/catalogue.h"
#include "tools/converter_io/decimal_chars.h"
#include "tools/diagram_dot/labels.h"
#include "tools/diagram_dot/model_graph.h"
#include "tools/diagram_dot/model_reading.h"

namespace korvel::tools {
namespace {

// A real through the text the program shows, which reads back exactly.
double value_of(Real real) {
  // A text that does not parse in full, or that parses to infinity or NaN, gives 0.
  const std::string text = diagram::number_text(real);
  double value = 0;
  const auto [end, error] = double_from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value) ? value
                                                                                          : 0;
}

std::string legend_of(const diagram::DiagramBlock& block, platform::CodePage page) {
  std::string_view type = catalogue::name_of(block.type);
  while (!type.empty() && type.back() == ' ') type.remove_suffix(1);
  std::string legend = std::to_string(block.number);
  legend += ' ';
  legend += type;
  if (!block.comment.empty()) {
    legend += ' ';
    legend += diagram::comment_text(block.comment, page);
  }
  return legend;
}

}  // namespace

std::optional<PlotModel> plot_model(std::span<const std::uint8_t> bytes, platform::CodePage page,
                                    std::string& refusal) {
  auto read = diagram::read_model_file(bytes);
  if (!read.model) {
    refusal = read.refusal;
    return std::nullopt;
  }
  ModelStore& model = *read.model;
  const diagram::ModelGraph graph = diagram::graph_of(model);
  PlotModel plot;
  for (std::size_t k = 0; k < plot.entries.size(); ++k) {
    const PlotEntry entry = model.plot_entry(static_cast<int>(k));
    if (entry.block == kEmptyPlotEntry) continue;
    ModelEntry described{entry.block, "time", value_of(entry.minimum), value_of(entry.maximum),
                         false};
    for (const diagram::DiagramBlock& block : graph.blocks) {
      // Block 0 is the time and matches no block, so its legend stays "time". If two blocks had
      // the same number, the last one would win.
      if (entry.block == 0 || block.number != entry.block) continue;
      described.legend = legend_of(block, page);
      described.steps = catalogue::type_of(block.type).output_at_events;
    }
    if (entry.block != 0 && described.legend == "time")
      described.legend = "block " + std::to_string(entry.block);
    plot.entries[k] = std::move(described);
  }
  return plot;
}

}  // namespace korvel::tools

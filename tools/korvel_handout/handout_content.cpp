/*
 * Gathers everything a handout shows from one model file and its results files. gather_handout
 * reads the model bytes once and parses that one image twice: once for the model and once for its
 * plot entries. The model's graph then yields four SVG drawings, the block rows and the timing
 * lines. The results plot is drawn through ResultsPlot and convert_files only when results files
 * are named, and numbers are read from the first results file only when a row count is asked for.
 * Each step fills its part of content in turn, and the first failure returns false with error set,
 * leaving the parts already filled in place.
 */
#include "tools/korvel_handout/handout_content.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "korvel/model/catalogue.h"
#include "tools/converter_io/printable.h"
#include "tools/diagram_dot/labels.h"
#include "tools/diagram_dot/model_graph.h"
#include "tools/diagram_dot/model_reading.h"
#include "tools/handout_palette.h"
#include "tools/korvel_results/model_file_input.h"
#include "tools/korvel_results/plot_model.h"
#include "tools/korvel_results/results_plot.h"

namespace korvel::tools {
namespace {

// What the diagram may be wide at Graphviz's own size: an A4 page's width
// between the margins where its smallest text (11 pt) prints at 8, less a
// little for the estimate; and a wider limit, tried when that one's rows come
// out too tall, as the estimate runs wider than dot draws.
constexpr std::array<double, 2> kDiagramWidths{700, 900};

std::string_view base_name(std::string_view path) {
  // Only '/' counts as a separator: "lessons/a.mdl" gives "a.mdl", and a path with no slash comes
  // back whole.
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// One row per graph block, in the graph's order, with the block number as decimal text and the
// comment converted from the given code page.
std::vector<BlockRow> block_rows(const diagram::ModelGraph& graph, platform::CodePage page) {
  std::vector<BlockRow> rows;
  for (const diagram::DiagramBlock& block : graph.blocks) {
    rows.push_back({std::to_string(block.number),
                    std::string(trimmed(catalogue::name_of(block.type))),
                    diagram::comment_text(block.comment, page), diagram::parameter_texts(block)});
  }
  return rows;
}

// DELTA and FINAL TIME, then each plot entry with its block and range.
std::vector<std::string> timing_lines(ModelStore& model, const PlotModel& plot) {
  std::vector<std::string> lines{"DELTA = " + diagram::number_text(model.delta()) +
                                 "    FINAL TIME = " + diagram::number_text(model.final_time())};
  // k also counts the empty slots, so each entry keeps the style and the model range of its own
  // slot.
  for (std::size_t k = 0; k < plot.entries.size(); ++k) {
    const auto& entry = plot.entries[k];
    if (!entry) continue;
    // The range comes from the model itself, not from the plot entry read from the file.
    const PlotEntry range = model.plot_entry(static_cast<int>(k));
    const handout::EntryStyle& style = handout::kEntryStyles[k];
    std::string line = std::string(style.name) + ": " + entry->legend + ", " +
                       diagram::number_text(range.minimum) + " to " +
                       diagram::number_text(range.maximum);
    // The first entry gets no line-style name; later ones do, e.g. "…, 0 to 10 (dashed)".
    if (k > 0) line += " (" + std::string(handout::line_name(style.line)) + ")";
    lines.push_back(std::move(line));
  }
  return lines;
}

// Draws four SVGs in this order: width 700 full, 700 compact, 900 full, 900 compact. The page
// takes the first that fits, so this order is the order of preference. A failing drawing stops the
// loop, and the drawings made before it stay in content.diagrams.
bool draw_diagrams(const diagram::ModelGraph& graph, std::string_view title,
                   const HandoutRequest& request, const diagram::GraphvizContext& graphviz,
                   HandoutContent& content, std::string& error) {
  for (const double width : kDiagramWidths) {
    for (const bool compact : {false, true}) {
      auto drawing = diagram::draw(graph, title, diagram::Format::kSvg, request.page, graphviz,
                                   diagram::DotOptions{compact, true, width});
      if (!drawing.ok) {
        error = printable(request.model_file) + ": " + drawing.error;
        return false;
      }
      content.diagrams.push_back({std::move(drawing.bytes), compact});
    }
  }
  return true;
}

}  // namespace

bool gather_handout(const HandoutRequest& request, const diagram::GraphvizContext& graphviz,
                    HandoutContent& content, std::string& error) {
  const auto bytes = read_model_bytes(request.model_file, error);
  if (!bytes) return false;
  // The span views the local byte buffer, so image is valid only while bytes lives, which is to
  // the end of this function.
  const std::span<const std::uint8_t> image(reinterpret_cast<const std::uint8_t*>(bytes->data()),
                                            bytes->size());
  auto read = diagram::read_model_file(image);
  std::string refusal;
  auto plot_entries = plot_model(image, request.page, refusal);
  if (!read.model || !plot_entries) {
    // If the model could not be read, its own refusal is reported; otherwise the failure came from
    // plot_model and its refusal is used.
    error = printable(request.model_file) + ": " + (read.model ? refusal : read.refusal);
    return false;
  }
  const diagram::ModelGraph graph = diagram::graph_of(*read.model);
  const std::string_view file_name = base_name(request.model_file);
  // An empty --title falls back to the file's base name, and either one is passed through
  // valid_utf8 before it becomes the PDF title.
  content.title = diagram::valid_utf8(request.title.empty() ? file_name : request.title);
  // The diagram is always titled with the file name, even when a --title is given.
  if (!draw_diagrams(graph, file_name, request, graphviz, content, error)) return false;
  content.blocks = block_rows(graph, request.page);
  content.timing = timing_lines(*read.model, *plot_entries);
  // Without results files, content.plot and content.table stay empty, which handout_pdf reads as
  // having no plot and no numbers.
  if (request.results_files.empty()) return true;

  PlotOptions options;
  options.model = plot_entries;
  options.legend_below = true;
  // Legend labels name the files only when there is more than one, so a single run keeps its
  // legend short.
  if (request.results_files.size() > 1) {
    for (const std::string& file : request.results_files) {
      options.files.push_back(printable(base_name(file)));
    }
  }
  ResultsPlot plot(request.page, std::move(options));
  auto drawn = convert_files(request.results_files, plot);
  if (!drawn.ok) {
    error = std::move(drawn.error);
    return false;
  }
  content.plot = std::move(drawn.output);
  // A row count of 0 means no table; the table is read from the first results file only.
  if (request.table_rows == 0) return true;
  auto table =
      numeric_table(request.results_files.front(), request.table_rows, plot_entries, error);
  if (!table) return false;
  content.table = std::move(*table);
  return true;
}

}  // namespace korvel::tools

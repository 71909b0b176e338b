#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "korvel/platform/code_page.h"
#include "tools/converter_io/conversion.h"
#include "tools/handout_palette.h"
#include "tools/korvel_results/column_thinning.h"
#include "tools/korvel_results/plot_axis.h"
#include "tools/korvel_results/plot_model.h"
#include "tools/korvel_results/results_reader.h"

namespace korvel::tools {

// What the plot is told besides the results file.
struct PlotOptions {
  std::string title;  // UTF-8; empty: the model file's name and the date
  // The model the results came from: its names, ranges and steps.
  std::optional<PlotModel> model;
  // With two or more, the results files overlaid, in the order they are read;
  // the legend names each curve's file (UTF-8).
  std::vector<std::string> files;
  // The legend under the plot, which then keeps its width whatever the
  // names (for a page that cannot take a wider picture).
  bool legend_below = false;
};

// A results file as an SVG plot for printing: each Y entry against the first
// column on round axes, in its colour and line, a legend naming the entries
// as the CSV does, and the model file's name (through `page`) and the date as
// the title. With the model, each entry the model plots is named by its
// block's number, type and comment and drawn in a panel of its own over the
// model's range (blocks whose output changes only at events as steps), all
// panels over the model's X range. More points than pixel columns are thinned
// to each column's first, lowest, highest and last. One pass over the file
// draws one entry, so memory does not grow with the file. A file without
// output points is an empty plot saying so. Several files (one input each,
// as options.files names them) are overlaid: each curve in a style of its
// own, the legend naming its file.
class ResultsPlot : public TwoPassConverter {
 public:
  explicit ResultsPlot(platform::CodePage page, PlotOptions options = {});
  ResultsPlot(const ResultsPlot&) = delete;
  ResultsPlot& operator=(const ResultsPlot&) = delete;
  bool check(std::string_view bytes) override;
  bool check_end() override;
  bool write(std::string_view bytes, std::string& out) override;
  bool write_end(std::string& out) override;
  bool another_pass() override;
  void begin_check(std::size_t input) override;
  std::size_t write_input() const override;
  std::string refusal() const override { return error_; }
  // True while the pass that ends the picture is written.
  bool on_last_pass() const;
  // Where the plot puts values on its page, once the file is checked, for a
  // readout that follows the pointer: {"width", "height", "x": [left, right,
  // value at left, value at right], "entries": [[k, top, bottom, value at
  // bottom, value at top], ...]} for each drawn Y entry k.
  std::string layout_json() const;

 private:
  struct Range {
    double low = 0;
    double high = 0;
    std::size_t points = 0;
    void add(double v);
  };
  // One results file: its heading and the ranges of its entries.
  struct Source {
    std::optional<ResultsHeading> head;
    std::array<Range, output::kResultsColumns> entry;  // Y per entry
  };
  // The first pass of each file: the heading and the ranges of the data.
  class Survey : public ResultsSink {
   public:
    void heading(const ResultsHeading& heading) override { sources.back().head = heading; }
    bool data(const ResultsFields& fields) override;
    std::vector<Source> sources;
    Range x;  // over all files
    Range y;
    std::array<Range, output::kResultsColumns> entry;
  };
  // A line of the plot: an entry of one file.
  struct Curve {
    std::size_t source = 0;
    std::size_t entry = 0;
  };
  // A writing pass: the line of one entry.
  class Line : public ResultsSink {
   public:
    Line() : thinning_([this](double x, double y, bool starts) { keep(x, y, starts); }) {}
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;
    void heading(const ResultsHeading&) override {}
    bool data(const ResultsFields& fields) override;
    void begin(std::size_t drawn_entry, bool as_steps);
    void end() { thinning_.finish(); }
    const ResultsPlot* plot = nullptr;
    std::string* out = nullptr;

   private:
    void keep(double x, double y, bool starts_piece);
    ColumnThinning thinning_;
    std::size_t entry_ = 0;
    bool steps_ = false;
    bool begun_ = false;  // the line has a point
    double last_y_ = 0;   // on the page
  };
  // A band of the page with its own Y axis.
  struct Panel {
    PlotAxis axis;
    double low = 0;  // the values at its bottom and top
    double high = 1;
    double top = 0;  // on the page
    double bottom = 0;
  };

  bool refuse_reading(const ResultsReader& reader);
  bool several() const { return options_.files.size() > 1; }
  // The model's entry for results column k of a file, when it plots the same
  // block; model_column(k) when any file's does.
  const ModelEntry* model_entry(std::size_t source, std::size_t k) const;
  const ModelEntry* model_column(std::size_t k) const;
  bool lay_out();
  bool lay_out_panels();
  std::string entry_name(std::size_t source, std::size_t k) const;
  // The legend's line for a curve: its style and its width.
  std::pair<const handout::EntryStyle*, double> curve_style(Curve curve) const;
  void write_title(std::string& out) const;
  void write_head(std::string& out) const;
  void write_axes(std::string& out) const;
  void write_tail(std::string& out) const;
  double plot_x(double x) const;
  double plot_y(std::size_t k, double y) const;

  platform::CodePage page_;
  PlotOptions options_;
  Survey survey_;
  Line line_;
  ResultsReader checker_{survey_};
  ResultsReader writer_{line_};
  PlotAxis x_axis_;
  double x_low_ = 0;  // the values at the plot's left and right
  double x_high_ = 1;
  std::vector<Panel> panels_;
  std::array<std::size_t, output::kResultsColumns> panel_of_{};
  int bottom_;  // the plot area's lowest line on the page
  int width_ = 0;
  int height_ = 0;
  std::vector<Curve> legend_;  // every entry of every file's heading
  std::vector<Curve> drawn_;   // the entries with points, one per pass
  std::size_t pass_ = 0;
  bool started_ = false;
  std::string error_;
};

}  // namespace korvel::tools

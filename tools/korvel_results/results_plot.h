#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "korvel/platform/code_page.h"
#include "tools/converter_io/conversion.h"
#include "tools/korvel_results/plot_axis.h"
#include "tools/korvel_results/results_reader.h"

namespace korvel::tools {

// A results file as an SVG plot for printing: each Y entry against the first
// column on round axes, a legend naming the entries as the CSV does, and the
// model file's name (through `page`) and the date as the title. One pass
// over the file draws one entry, so memory does not grow with the file. A
// file without output points is an empty plot saying so.
class ResultsPlot : public TwoPassConverter {
 public:
  explicit ResultsPlot(platform::CodePage page) : page_(page) {}
  bool check(std::string_view bytes) override;
  bool check_end() override;
  bool write(std::string_view bytes, std::string& out) override;
  bool write_end(std::string& out) override;
  bool another_pass() override;
  std::string refusal() const override { return error_; }

 private:
  struct Range {
    double low = 0;
    double high = 0;
    std::size_t points = 0;
    void add(double v);
  };
  // The first pass: the heading and the ranges of the data.
  class Survey : public ResultsSink {
   public:
    void heading(const ResultsHeading& heading) override { head = heading; }
    bool data(const ResultsFields& fields) override;
    std::optional<ResultsHeading> head;
    Range x;
    Range y;
    std::array<std::size_t, output::kResultsColumns> points{};  // per entry
  };
  // A writing pass: the line of one entry.
  class Line : public ResultsSink {
   public:
    void heading(const ResultsHeading&) override {}
    bool data(const ResultsFields& fields) override;
    const ResultsPlot* plot = nullptr;
    std::string* out = nullptr;
    std::size_t entry = 0;
    bool lifted = true;  // the next point starts a new piece of line
    bool begun = false;  // the line has a point
  };

  bool refuse_reading(const ResultsReader& reader);
  void write_head(std::string& out) const;
  void write_tail(std::string& out) const;
  double plot_x(double x) const;
  double plot_y(double y) const;

  platform::CodePage page_;
  Survey survey_;
  Line line_;
  ResultsReader checker_{survey_};
  ResultsReader writer_{line_};
  PlotAxis x_axis_;
  PlotAxis y_axis_;
  std::vector<std::size_t> drawn_;  // the entries with points, one per pass
  std::size_t pass_ = 0;
  bool started_ = false;
  std::string error_;
};

}  // namespace korvel::tools

#include "tools/korvel_results/results_plot.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "tools/converter_io/decimal_chars.h"
#include "tools/handout_palette.h"
#include "tools/korvel_results/plot_title.h"

namespace korvel::tools {
namespace {

// The page in SVG user units, and the plot area inside it.
constexpr int kWidth = 800;
constexpr int kHeight = 520;
constexpr int kLeft = 90;
constexpr int kRight = 620;
constexpr int kTop = 60;
constexpr int kBottom = 450;
constexpr int kLegendLeft = 640;
constexpr int kLegendTop = 80;
constexpr int kLegendSpacing = 24;

std::optional<double> field_value(const std::string& field) {
  double value = 0;
  const auto [end, error] = double_from_chars(field.data(), field.data() + field.size(), value);
  if (error != std::errc() || end != field.data() + field.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// A coordinate on the page, to a hundredth.
void append_number(std::string& out, double v) {
  std::array<char, 64> text;
  const auto result = fixed_to_chars(text.data(), text.data() + text.size(), v, 2);
  out.append(text.data(), result.ptr);
}

std::string number(double v) {
  std::string text;
  append_number(text, v);
  return text;
}

std::string number(int v) {
  return std::to_string(v);
}

std::string entry_name(int entry) {
  return entry == 0 ? "time" : "block " + std::to_string(entry);
}

static_assert(handout::kEntryStyles.size() == output::kResultsColumns);

// Entries are drawn in the model diagram's tag colours and lines, so a
// handout's two pictures agree and a grey print tells them apart.
void append_style(std::string& out, const handout::EntryStyle& style) {
  out += "fill=\"none\" stroke-width=\"1.5\" stroke=\"";
  out += style.colour;
  out += '"';
  const std::string_view dashes = handout::dash_array(style.line);
  if (!dashes.empty()) {
    out += " stroke-dasharray=\"";
    out += dashes;
    out += '"';
  }
}

}  // namespace

void ResultsPlot::Range::add(double v) {
  low = points == 0 ? v : std::min(low, v);
  high = points == 0 ? v : std::max(high, v);
  ++points;
}

bool ResultsPlot::Survey::data(const ResultsFields& fields) {
  std::array<std::optional<double>, output::kResultsColumns> values;
  for (std::size_t k = 0; k < fields.size(); ++k) {
    if (fields[k].empty()) continue;
    values[k] = field_value(fields[k]);
    if (!values[k]) return false;
  }
  // A point needs its X; empty entries are left out.
  if (!values[0] || !head->entries[0]) return true;
  for (std::size_t k = 1; k < fields.size(); ++k) {
    if (!values[k] || !head->entries[k]) continue;
    ++points[k];
    y.add(*values[k]);
  }
  x.add(*values[0]);
  return true;
}

bool ResultsPlot::Line::data(const ResultsFields& fields) {
  const auto x = field_value(fields[0]);
  const auto y = field_value(fields[entry]);
  if (!x || !y) {
    lifted = true;
    return true;
  }
  *out += lifted ? (begun ? " M" : "M") : " L";
  begun = true;
  append_number(*out, plot->plot_x(*x));
  *out += ' ';
  append_number(*out, plot->plot_y(*y));
  lifted = false;
  return true;
}

bool ResultsPlot::refuse_reading(const ResultsReader& reader) {
  error_ = "not a results file: " + reader.error();
  return false;
}

bool ResultsPlot::check(std::string_view bytes) {
  return checker_.read(bytes) || refuse_reading(checker_);
}

bool ResultsPlot::check_end() {
  if (!checker_.end()) return refuse_reading(checker_);
  const bool empty = survey_.y.points == 0;
  const auto x_axis = empty ? round_axis(0, 1) : round_axis(survey_.x.low, survey_.x.high);
  const auto y_axis = empty ? round_axis(0, 1) : round_axis(survey_.y.low, survey_.y.high);
  if (!x_axis || !y_axis) {
    error_ = "cannot be plotted: the range of its numbers is beyond what an axis can hold";
    return false;
  }
  x_axis_ = *x_axis;
  y_axis_ = *y_axis;
  for (std::size_t k = 1; k < survey_.points.size(); ++k) {
    if (survey_.points[k] > 0) drawn_.push_back(k);
  }
  return true;
}

double ResultsPlot::plot_x(double x) const {
  return kLeft + (x - x_axis_.first) / (x_axis_.last() - x_axis_.first) * (kRight - kLeft);
}

double ResultsPlot::plot_y(double y) const {
  return kBottom - (y - y_axis_.first) / (y_axis_.last() - y_axis_.first) * (kBottom - kTop);
}

void ResultsPlot::write_head(std::string& out) const {
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(kWidth) + "\" height=\"" +
         number(kHeight) + "\" viewBox=\"0 0 " + number(kWidth) + " " + number(kHeight) +
         "\" font-family=\"sans-serif\" font-size=\"12\">\n";
  out += "<rect width=\"" + number(kWidth) + "\" height=\"" + number(kHeight) +
         "\" fill=\"#ffffff\"/>\n";
  if (survey_.head) {
    out += "<text x=\"" + number(kWidth / 2) +
           "\" y=\"30\" text-anchor=\"middle\" font-size=\"16\">" +
           svg_text(survey_.head->model_file, page_) + "  " + survey_.head->date + "</text>\n";
  }
  // A light grid at the ticks, then the axes with their ticks and numbers.
  std::string grid;
  std::string ticks =
      "M" + number(kLeft) + " " + number(kTop) + " V" + number(kBottom) + " H" + number(kRight);
  std::string labels;
  for (int i = 0; i <= x_axis_.intervals; ++i) {
    const std::string x = number(plot_x(x_axis_.tick(i)));
    grid += " M" + x + " " + number(kTop) + " V" + number(kBottom);
    ticks += " M" + x + " " + number(kBottom) + " v6";
    labels += "<text x=\"" + x + "\" y=\"" + number(kBottom + 20) + "\" text-anchor=\"middle\">" +
              x_axis_.label(i) + "</text>\n";
  }
  for (int i = 0; i <= y_axis_.intervals; ++i) {
    const std::string y = number(plot_y(y_axis_.tick(i)));
    grid += " M" + number(kLeft) + " " + y + " H" + number(kRight);
    ticks += " M" + number(kLeft) + " " + y + " h-6";
    labels += "<text x=\"" + number(kLeft - 10) + "\" y=\"" + y +
              "\" dy=\"4\" text-anchor=\"end\">" + y_axis_.label(i) + "</text>\n";
  }
  out += "<path fill=\"none\" stroke=\"#e0e0e0\" stroke-width=\"0.5\" d=\"" + grid.substr(1) +
         "\"/>\n";
  out += "<path fill=\"none\" stroke=\"#000000\" stroke-width=\"1\" d=\"" + ticks + "\"/>\n";
  out += labels;
  if (survey_.head && survey_.head->entries[0]) {
    out += "<text x=\"" + number((kLeft + kRight) / 2) + "\" y=\"" + number(kBottom + 42) +
           "\" text-anchor=\"middle\">" + entry_name(*survey_.head->entries[0]) + "</text>\n";
  }
}

void ResultsPlot::write_tail(std::string& out) const {
  if (survey_.head) {
    int y = kLegendTop;
    for (std::size_t k = 1; k < output::kResultsColumns; ++k) {
      const auto& entry = survey_.head->entries[k];
      if (!entry) continue;
      out += "<path ";
      append_style(out, handout::kEntryStyles[k]);
      out += " d=\"M" + number(kLegendLeft) + " " + number(y) + " h30\"/>\n";
      out += "<text x=\"" + number(kLegendLeft + 38) + "\" y=\"" + number(y) + "\" dy=\"4\">" +
             entry_name(*entry) + "</text>\n";
      y += kLegendSpacing;
    }
  }
  if (drawn_.empty()) {
    out += "<text x=\"" + number((kLeft + kRight) / 2) + "\" y=\"" + number((kTop + kBottom) / 2) +
           "\" text-anchor=\"middle\" font-size=\"16\">no output point</text>\n";
  }
  out += "</svg>\n";
}

bool ResultsPlot::write(std::string_view bytes, std::string& out) {
  line_.out = &out;
  line_.plot = this;
  if (!started_) {
    started_ = true;
    if (pass_ == 0) write_head(out);
    if (pass_ < drawn_.size()) {
      line_.entry = drawn_[pass_];
      line_.lifted = true;
      line_.begun = false;
      out += "<path ";
      append_style(out, handout::kEntryStyles[line_.entry]);
      out += " d=\"";
    }
  }
  return pass_ >= drawn_.size() || writer_.read(bytes) || refuse_reading(writer_);
}

bool ResultsPlot::write_end(std::string& out) {
  if (!write({}, out)) return false;
  if (pass_ < drawn_.size()) {
    if (!writer_.end()) return refuse_reading(writer_);
    out += "\"/>\n";
  }
  if (pass_ + 1 >= std::max<std::size_t>(drawn_.size(), 1)) write_tail(out);
  return true;
}

bool ResultsPlot::another_pass() {
  if (pass_ + 1 >= drawn_.size()) return false;
  ++pass_;
  started_ = false;
  writer_.restart();
  return true;
}

}  // namespace korvel::tools

/*
 * Draws one or more results files as an SVG line plot in several passes over each file. Each file
 * is first checked into Survey, which gathers the X and Y ranges overall, per entry and per file.
 * After the last file's check, lay_out fixes the X axis from the model's range or the data, lists
 * the legend and the drawn curves, and stacks panels. Then one write pass per drawn curve reads
 * that curve's file through Line into a single path. The first pass also writes the title and
 * axes, and the last writes the legend. begin_check before each file's check and another_pass
 * between write passes keep this order, and write_input tells the caller which file a pass wants.
 */
#include "tools/korvel_results/results_plot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "tools/converter_io/decimal_chars.h"
#include "tools/diagram_dot/labels.h"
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
// Under the plot: the X numbers and name; with the legend below, its lines.
constexpr int kBelowPlot = kHeight - kBottom;
// With the legend below, a lower plot, so that a page takes more besides.
constexpr int kLowBottom = 215;
constexpr int kLegendLeft = 640;
constexpr int kLegendTop = 80;
constexpr int kLegendSpacing = 24;

// The whole field must parse to a finite number; trailing text, an empty field, infinity or NaN
// all give nothing.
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

// A line width: 1.5 or 3, never 3.00.
void append_number_trimmed(std::string& out, double v) {
  // Widths come as 1.5 times 1, 2 or 3: 3 goes through to_string, while 4.5 is written "4.50" and
  // then loses its trailing zero.
  if (v == std::floor(v)) {
    out += std::to_string(static_cast<int>(v));
  } else {
    append_number(out, v);
    while (out.back() == '0') out.pop_back();
  }
}

std::string number(double v) {
  std::string text;
  append_number(text, v);
  return text;
}

std::string number(int v) {
  return std::to_string(v);
}

void append(std::string& out, std::initializer_list<std::string_view> parts) {
  for (const std::string_view part : parts) out += part;
}

// A panel's edge: whole units as whole numbers.
std::string edge(double v) {
  return v == std::floor(v) ? number(static_cast<int>(v)) : number(v);
}

std::string default_entry_name(int entry) {
  return entry == 0 ? "time" : "block " + std::to_string(entry);
}

// Curve styles are indexed by results column, so there must be one style per column.
static_assert(handout::kEntryStyles.size() == output::kResultsColumns);

// Entries are drawn in the model diagram's tag colours and lines, so a
// handout's two pictures agree and a grey print tells them apart.
void append_style(std::string& out, const handout::EntryStyle& style, double width) {
  out += "fill=\"none\" stroke-width=\"";
  append_number_trimmed(out, width);
  out += "\" stroke=\"";
  out += style.colour;
  out += '"';
  const std::string_view dashes = handout::dash_array(style.line);
  if (!dashes.empty()) {
    out += " stroke-dasharray=\"";
    out += dashes;
    out += '"';
  }
}

// Text of the program or the model (UTF-8) with the characters XML reserves
// escaped.
std::string svg_escaped(std::string_view utf8) {
  return diagram::html_escaped(utf8);
}

// Whether tick value v lies on the span [low, high], give or take rounding.
bool within(double v, double low, double high) {
  // The slack scales with the span, so a span of 10 allows 1e-8 either side.
  const double slack = (high - low) * 1e-9;
  return v >= low - slack && v <= high + slack;
}

// A range the model gives, where it is one.
bool usable(const ModelEntry& entry) {
  // An equal or reversed range does not count, and the data's range is used instead.
  return std::isfinite(entry.minimum) && std::isfinite(entry.maximum) &&
         entry.minimum < entry.maximum;
}

// Room for a legend of `characters` at 12 units a line, about 7 units each.
int width_for_legend(std::size_t characters) {
  // The text starts 38 units right of the legend edge, and a 10-unit margin follows it. Names of
  // 16 characters or fewer keep the width at 800, while 40 characters give 640 + 38 + 280 + 10 =
  // 968.
  return std::max(kWidth, kLegendLeft + 38 + static_cast<int>(characters) * 7 + 10);
}

constexpr double kPanelGap = 24;
constexpr double kLabelSpacing = 14;  // between the Y numbers, at least

}  // namespace

// The first point sets both ends.
void ResultsPlot::Range::add(double v) {
  low = points == 0 ? v : std::min(low, v);
  high = points == 0 ? v : std::max(high, v);
  ++points;
}

// The last source is the file now being checked, because begin_check grew the list for it. A field
// that is not a number refuses the whole file.
bool ResultsPlot::Survey::data(const ResultsFields& fields) {
  Source& source = sources.back();
  const auto& head = source.head;
  std::array<std::optional<double>, output::kResultsColumns> values;
  for (std::size_t k = 0; k < fields.size(); ++k) {
    if (fields[k].empty()) continue;
    values[k] = field_value(fields[k]);
    if (!values[k]) return false;
  }
  // A point needs its X; empty entries are left out.
  if (!values[0] || !head->entries[0]) return true;
  // entry[k] spans every file and sizes stacked panels, source.entry[k] decides whether this
  // file's curve is drawn, and y covers all Y values.
  for (std::size_t k = 1; k < fields.size(); ++k) {
    if (!values[k] || !head->entries[k]) continue;
    entry[k].add(*values[k]);
    source.entry[k].add(*values[k]);
    y.add(*values[k]);
  }
  x.add(*values[0]);
  return true;
}

void ResultsPlot::Line::begin(std::size_t drawn_entry, bool as_steps) {
  entry_ = drawn_entry;
  steps_ = as_steps;
  begun_ = false;
  // A new curve starts with the thinning lifted, as after a gap.
  thinning_.lift();
}

bool ResultsPlot::Line::data(const ResultsFields& fields) {
  const auto x = field_value(fields[0]);
  const auto y = field_value(fields[entry_]);
  // A row lacking X or this entry's Y adds no point and lifts the thinning.
  if (!x || !y) {
    thinning_.lift();
    return true;
  }
  thinning_.add(plot->plot_x(*x), plot->plot_y(entry_, *y));
  return true;
}

// The first piece opens with "M" and later pieces with " M". Under steps, going from y 200 to
// (150, 180) writes " L150.00 200.00 L150.00 180.00": flat to the new x, then straight up or down.
void ResultsPlot::Line::keep(double x, double y, bool starts_piece) {
  if (starts_piece) {
    *out += begun_ ? " M" : "M";
  } else if (steps_) {
    // Held until the event, then the jump.
    *out += " L";
    append_number(*out, x);
    *out += ' ';
    append_number(*out, last_y_);
    *out += " L";
  } else {
    *out += " L";
  }
  begun_ = true;
  append_number(*out, x);
  *out += ' ';
  append_number(*out, y);
  last_y_ = y;
}

ResultsPlot::ResultsPlot(platform::CodePage page, PlotOptions options)
    : page_(page),
      options_(std::move(options)),
      bottom_(options_.legend_below ? kLowBottom : kBottom) {
  // One source is there from the start, so a single file can be checked without begin_check.
  survey_.sources.resize(1);
}

bool ResultsPlot::refuse_reading(const ResultsReader& reader) {
  error_ = "not a results file: " + reader.error();
  return false;
}

bool ResultsPlot::check(std::string_view bytes) {
  return checker_.read(bytes) || refuse_reading(checker_);
}

// A model entry applies only where this file's header column holds the same block as the model's
// entry. A file whose columns hold other blocks keeps the default names.
const ModelEntry* ResultsPlot::model_entry(std::size_t source, std::size_t k) const {
  if (!options_.model || source >= survey_.sources.size()) return nullptr;
  const auto& head = survey_.sources[source].head;
  if (!head) return nullptr;
  const auto& entry = options_.model->entries[k];
  const auto& column = head->entries[k];
  return entry && column && *column == entry->block ? &*entry : nullptr;
}

const ModelEntry* ResultsPlot::model_column(std::size_t k) const {
  for (std::size_t source = 0; source < survey_.sources.size(); ++source) {
    if (const ModelEntry* entry = model_entry(source, k)) return entry;
  }
  return nullptr;
}

// With several files, each Y name is prefixed by its file's name; X stays bare, as it is shared.
std::string ResultsPlot::entry_name(std::size_t source, std::size_t k) const {
  const ModelEntry* entry = model_entry(source, k);
  std::string name = entry != nullptr
                         ? entry->legend
                         : default_entry_name(*survey_.sources[source].head->entries[k]);
  if (!several() || k == 0) return name;
  return options_.files[source] + ": " + name;
}

// One file: each entry in the diagram's style for it. Several: each curve in
// the next of the four styles, heavier on each round, so that the same entry
// of two files differs in grey as well.
std::pair<const handout::EntryStyle*, double> ResultsPlot::curve_style(Curve curve) const {
  // With several files, place is the curve's index in the legend. Place 5 gives style 1 + 5 % 4 =
  // 2 and width 1.5 × (1 + 1) = 3. Place 13 gives style 2 and width 1.5 again, so pairs of style
  // and width repeat after 12 curves.
  constexpr double kLineWidth = 1.5;
  if (!several()) return {&handout::kEntryStyles[curve.entry], kLineWidth};
  std::size_t place = 0;
  while (place < legend_.size() &&
         (legend_[place].source != curve.source || legend_[place].entry != curve.entry)) {
    ++place;
  }
  constexpr std::size_t kStyles = output::kResultsColumns - 1;
  constexpr std::size_t kWidths = 3;
  return {&handout::kEntryStyles[1 + place % kStyles],
          kLineWidth * static_cast<double>(1 + place / kStyles % kWidths)};
}

void ResultsPlot::begin_check(std::size_t input) {
  survey_.sources.resize(input + 1);
  checker_.restart();
}

// After the last drawn curve, or when nothing is drawn, this is file 0.
std::size_t ResultsPlot::write_input() const {
  return pass_ < drawn_.size() ? drawn_[pass_].source : 0;
}

bool ResultsPlot::check_end() {
  if (!checker_.end()) return refuse_reading(checker_);
  // The sources grow to input + 1 with each begin_check, so layout waits until every given file
  // has been checked.
  if (survey_.sources.size() < std::max<std::size_t>(options_.files.size(), 1)) return true;
  return lay_out();
}

bool ResultsPlot::lay_out() {
  // With no Y point at all, both axes fall back to [0, 1]. round_axis(0, 1) gives a step of 0.2
  // over five intervals from 0 to 1.
  const bool empty = survey_.y.points == 0;
  const ModelEntry* model_x = empty ? nullptr : model_column(0);
  if (model_x != nullptr && usable(*model_x)) {
    x_low_ = model_x->minimum;
    x_high_ = model_x->maximum;
  } else if (!empty) {
    x_low_ = survey_.x.low;
    x_high_ = survey_.x.high;
  }
  const auto x_axis = empty ? round_axis(0, 1) : round_axis(x_low_, x_high_);
  if (!x_axis) {
    error_ = "cannot be plotted: the range of its numbers is beyond what an axis can hold";
    return false;
  }
  x_axis_ = *x_axis;
  // Without a usable model range, the plot spans the rounded axis ends. With one, the edges are
  // the model's minimum and maximum, and write_axes skips the ticks outside them.
  if (model_x == nullptr || !usable(*model_x)) {
    x_low_ = x_axis_.first;
    x_high_ = x_axis_.last();
  }
  for (std::size_t source = 0; source < survey_.sources.size(); ++source) {
    const Source& file = survey_.sources[source];
    if (!file.head) continue;
    for (std::size_t k = 1; k < output::kResultsColumns; ++k) {
      if (!file.head->entries[k]) continue;
      // The legend holds every non-empty Y column of each file, in file and column order. Only
      // columns with at least one point in that file are drawn, each as its own write pass.
      legend_.push_back({source, k});
      if (file.entry[k].points > 0) drawn_.push_back({source, k});
    }
  }
  return lay_out_panels();
}

// One panel for all entries, or with the model one per entry over its range
// (the same entry of several files in one panel).
bool ResultsPlot::lay_out_panels() {
  std::vector<std::size_t> columns;
  for (const Curve& curve : drawn_) {
    if (std::find(columns.begin(), columns.end(), curve.entry) == columns.end()) {
      columns.push_back(curve.entry);
    }
  }
  // The distinct drawn entries in column order, one panel each when stacked.
  std::sort(columns.begin(), columns.end());
  const bool stacked = options_.model && columns.size() > 1;
  const std::size_t count = stacked ? columns.size() : 1;
  // For example, two panels between 60 and 450 are each (390 − 24) / 2 = 183 high, spanning 60–243
  // and 267–450.
  const double height =
      (bottom_ - kTop - kPanelGap * static_cast<double>(count - 1)) / static_cast<double>(count);
  std::size_t legend = 0;
  for (std::size_t i = 0; i < count; ++i) {
    Panel panel;
    panel.top = kTop + static_cast<double>(i) * (height + kPanelGap);
    panel.bottom = panel.top + height;
    std::optional<PlotAxis> axis;
    const ModelEntry* model_y = columns.empty() ? nullptr : model_column(columns[i]);
    if (survey_.y.points == 0) {
      axis = round_axis(0, 1);
    } else if (model_y != nullptr && usable(*model_y) && (stacked || columns.size() == 1)) {
      axis = round_axis(model_y->minimum, model_y->maximum);
      panel.low = model_y->minimum;
      panel.high = model_y->maximum;
    } else {
      const Range& range = stacked ? survey_.entry[columns[i]] : survey_.y;
      axis = round_axis(range.low, range.high);
      if (axis) {
        panel.low = axis->first;
        panel.high = axis->last();
      }
    }
    if (!axis) {
      error_ = "cannot be plotted: the range of its numbers is beyond what an axis can hold";
      return false;
    }
    // With no points, the panel takes the [0, 1] axis ends.
    if (survey_.y.points == 0) {
      panel.low = axis->first;
      panel.high = axis->last();
    }
    panel.axis = *axis;
    panels_.push_back(panel);
  }
  // Maps a column to its panel; when the panels are not stacked, every column maps to panel 0.
  for (std::size_t i = 0; i < columns.size(); ++i) panel_of_[columns[i]] = stacked ? i : 0;
  for (const Curve& curve : legend_) {
    legend = std::max(legend, entry_name(curve.source, curve.entry).size());
  }
  // The page widens for long names only when the legend is at the right. Below the plot, each
  // legend line adds 24 units of height.
  width_ = options_.legend_below ? kWidth : width_for_legend(legend);
  height_ = bottom_ + kBelowPlot;
  if (options_.legend_below) height_ += static_cast<int>(legend_.size()) * kLegendSpacing;
  return true;
}

// With X from 0 to 10, x = 2.5 maps to 90 + 0.25 × 530 = 222.5.
double ResultsPlot::plot_x(double x) const {
  return kLeft + (x - x_low_) / (x_high_ - x_low_) * (kRight - kLeft);
}

double ResultsPlot::plot_y(std::size_t k, double y) const {
  const Panel& panel = panels_[panel_of_[k]];
  return panel.bottom - (y - panel.low) / (panel.high - panel.low) * (panel.bottom - panel.top);
}

void ResultsPlot::write_head(std::string& out) const {
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(width_) + "\" height=\"" +
         number(height_) + "\" viewBox=\"0 0 " + number(width_) + " " + number(height_) +
         "\" font-family=\"sans-serif\" font-size=\"12\">\n";
  out += "<rect width=\"" + number(width_) + "\" height=\"" + number(height_) +
         "\" fill=\"#ffffff\"/>\n";
  write_title(out);
  write_axes(out);
  const auto& first = survey_.sources.front().head;
  // The X name comes from the first file only, and only if its header has an X column.
  if (first && first->entries[0]) {
    out += "<text x=\"" + number((kLeft + kRight) / 2) + "\" y=\"" + number(bottom_ + 42) +
           "\" text-anchor=\"middle\">" + svg_escaped(entry_name(0, 0)) + "</text>\n";
  }
}

// The title given, or each file's model file and date, each told once.
void ResultsPlot::write_title(std::string& out) const {
  // Duplicate "model  date" names from several files appear once, joined by ", ". With no header
  // at all, no title is written.
  std::string title;
  if (!options_.title.empty()) {
    title = diagram::html_escaped(options_.title);
  } else {
    std::vector<std::string> named;
    for (const Source& source : survey_.sources) {
      if (!source.head) continue;
      const std::string name = svg_text(source.head->model_file, page_) + "  " + source.head->date;
      if (std::find(named.begin(), named.end(), name) != named.end()) continue;
      title += (named.empty() ? "" : ", ") + name;
      named.push_back(name);
    }
    if (named.empty()) return;
  }
  out += "<text x=\"" + number(width_ / 2) +
         "\" y=\"30\" text-anchor=\"middle\" font-size=\"16\">" + title + "</text>\n";
}

// A light grid at the ticks, then the axes with their ticks and numbers; the
// X numbers under the lowest panel only.
void ResultsPlot::write_axes(std::string& out) const {
  // Grid lines gather in one light path drawn under the black ticks and axes. Every grid segment
  // starts with " M", and substr(1) drops the first space.
  std::string grid;
  std::string ticks;
  std::string labels;
  for (std::size_t p = 0; p < panels_.size(); ++p) {
    const Panel& panel = panels_[p];
    const std::string top = edge(panel.top);
    const std::string bottom = edge(panel.bottom);
    append(ticks,
           {p == 0 ? "M" : " M", number(kLeft), " ", top, " V", bottom, " H", number(kRight)});
    for (int i = 0; i <= x_axis_.intervals; ++i) {
      if (!within(x_axis_.tick(i), x_low_, x_high_)) continue;
      const std::string x = number(plot_x(x_axis_.tick(i)));
      append(grid, {" M", x, " ", top, " V", bottom});
      append(ticks, {" M", x, " ", bottom, " v6"});
      // The X numbers go only under the last, lowest panel.
      if (p + 1 < panels_.size()) continue;
      labels += "<text x=\"" + x + "\" y=\"" + edge(panel.bottom + 20) +
                "\" text-anchor=\"middle\">" + x_axis_.label(i) + "</text>\n";
    }
    // On a low panel every second or third number, counted from the top, so
    // that they do not run into one another.
    const double spacing = (panel.bottom - panel.top) / std::max(panel.axis.intervals, 1);
    // A panel 80 high with 10 intervals has 8 units per interval, so ceil(14 / 8) = 2 labels every
    // second tick. Counting from the top means the top tick is always labelled.
    const int label_every = std::max(1, static_cast<int>(std::ceil(kLabelSpacing / spacing)));
    for (int i = 0; i <= panel.axis.intervals; ++i) {
      const double value = panel.axis.tick(i);
      if (!within(value, panel.low, panel.high)) continue;
      const std::string y = number(panel.bottom - (value - panel.low) / (panel.high - panel.low) *
                                                      (panel.bottom - panel.top));
      grid += " M" + number(kLeft) + " " + y + " H" + number(kRight);
      ticks += " M" + number(kLeft) + " " + y + " h-6";
      if ((panel.axis.intervals - i) % label_every != 0) continue;
      labels += "<text x=\"" + number(kLeft - 10) + "\" y=\"" + y +
                "\" dy=\"4\" text-anchor=\"end\">" + panel.axis.label(i) + "</text>\n";
    }
    // Values outside a model's range are cut at the panel's edges.
    if (options_.model) {
      // One clip rectangle per panel, named panel0, panel1 and so on, which write refers to for
      // each curve.
      out += "<clipPath id=\"panel" + std::to_string(p) + "\"><rect x=\"" + number(kLeft) +
             "\" y=\"" + top + "\" width=\"" + number(kRight - kLeft) + "\" height=\"" +
             number(panel.bottom - panel.top) + "\"/></clipPath>\n";
    }
  }
  out += "<path fill=\"none\" stroke=\"#e0e0e0\" stroke-width=\"0.5\" d=\"" + grid.substr(1) +
         "\"/>\n";
  out += "<path fill=\"none\" stroke=\"#000000\" stroke-width=\"1\" d=\"" + ticks + "\"/>\n";
  out += labels;
}

void ResultsPlot::write_tail(std::string& out) const {
  // Each legend line shows a 30-unit sample in the curve's style, with its name 38 units from the
  // left edge.
  const int left = options_.legend_below ? kLeft : kLegendLeft;
  int y = options_.legend_below ? bottom_ + kBelowPlot : kLegendTop;
  for (const Curve& curve : legend_) {
    const auto [style, width] = curve_style(curve);
    out += "<path ";
    append_style(out, *style, width);
    out += " d=\"M" + number(left) + " " + number(y) + " h30\"/>\n";
    out += "<text x=\"" + number(left + 38) + "\" y=\"" + number(y) + "\" dy=\"4\">" +
           svg_escaped(entry_name(curve.source, curve.entry)) + "</text>\n";
    y += kLegendSpacing;
  }
  // When no file has a point to draw, a message takes the middle of the plot.
  if (drawn_.empty()) {
    out += "<text x=\"" + number((kLeft + kRight) / 2) + "\" y=\"" + number((kTop + bottom_) / 2) +
           "\" text-anchor=\"middle\" font-size=\"16\">no output point</text>\n";
  }
  out += "</svg>\n";
}

bool ResultsPlot::write(std::string_view bytes, std::string& out) {
  line_.out = &out;
  line_.plot = this;
  // The head is written once, at the start of pass 0. Each pass then opens the path of its curve,
  // which write_end closes.
  if (!started_) {
    started_ = true;
    if (pass_ == 0) write_head(out);
    if (pass_ < drawn_.size()) {
      const Curve curve = drawn_[pass_];
      const ModelEntry* model = model_entry(curve.source, curve.entry);
      line_.begin(curve.entry, model != nullptr && model->steps);
      out += "<path ";
      const auto [style, width] = curve_style(curve);
      append_style(out, *style, width);
      if (options_.model)
        out += " clip-path=\"url(#panel" + std::to_string(panel_of_[curve.entry]) + ")\"";
      out += " d=\"";
    }
  }
  // With no curve to draw, the bytes are ignored; otherwise the writer reads them into the open
  // path.
  return pass_ >= drawn_.size() || writer_.read(bytes) || refuse_reading(writer_);
}

bool ResultsPlot::write_end(std::string& out) {
  // The empty write makes sure the head and the path are opened even when a pass received no
  // bytes.
  if (!write({}, out)) return false;
  if (pass_ < drawn_.size()) {
    if (!writer_.end()) return refuse_reading(writer_);
    line_.end();
    out += "\"/>\n";
  }
  // The legend and the closing tag go out once, after the last curve.
  if (on_last_pass()) write_tail(out);
  return true;
}

// The geometry as JSON: the page width, then the X pixel span with its data range. Then, for each
// drawn curve, its column and its panel's top, bottom, low and high.
std::string ResultsPlot::layout_json() const {
  // Enough digits to give the double back (the web's library has no
  // shortest to_chars for doubles).
  const auto exact = [](double v) {
    std::array<char, 32> text;
    // Seventeen significant digits are enough to read the same double back.
    std::snprintf(text.data(), text.size(), "%.17g", v);
    return std::string(text.data());
  };
  std::string json = "{\"width\":" + number(width_) + ",\"height\":" + number(kHeight) +
                     ",\"x\":[" + number(kLeft) + "," + number(kRight) + "," + exact(x_low_) + "," +
                     exact(x_high_) + "],\"entries\":[";
  for (std::size_t i = 0; i < drawn_.size(); ++i) {
    const Panel& panel = panels_[panel_of_[drawn_[i].entry]];
    append(json,
           {i == 0 ? "[" : ",[", number(static_cast<int>(drawn_[i].entry)), ",", exact(panel.top),
            ",", exact(panel.bottom), ",", exact(panel.low), ",", exact(panel.high), "]"});
  }
  return json + "]}";
}

bool ResultsPlot::on_last_pass() const {
  // With nothing to draw there is still one pass, pass 0.
  return pass_ + 1 >= std::max<std::size_t>(drawn_.size(), 1);
}

bool ResultsPlot::another_pass() {
  if (pass_ + 1 >= drawn_.size()) return false;
  ++pass_;
  started_ = false;
  // The writer restarts, so that the next curve's file is read again from its beginning.
  writer_.restart();
  return true;
}

}  // namespace korvel::tools

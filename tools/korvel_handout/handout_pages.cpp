/*
 * Lays the gathered handout out as PDF pages with cairo, measuring every part before drawing any.
 * PageFlow holds the one drawing position that all the helpers share: the top of free space, the
 * current column's left edge and width, and the page count. Each measurement must use the same
 * font and width as the drawing, because lines are wrapped once and drawn exactly as wrapped.
 * handout_pdf measures the title, the blocks table, the plot and the diagram choices. It then
 * tries the stacked and then the side-by-side arrangement of timing and numbers until some diagram
 * fits the first page's remaining height. Finally it draws down the flow, and when no diagram
 * fitted, it puts the first compact diagram (or the last one) on pages of its own.
 */
#include "tools/korvel_handout/handout_pages.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

#include "tools/korvel_handout/text_layout.h"
#include "tools/svg_rendering/cairo_handles.h"
#include "tools/svg_rendering/svg_rendering.h"

namespace korvel::tools {
namespace {

// In points. The margin leaves a plot of 800 CSS pixels room for its 12-pixel
// text at 8 pt on A4.
constexpr double kMargin = 30;
// Vertical space in points between the parts of the page.
constexpr double kGap = 6;
constexpr double kTitleSize = 16;
constexpr double kHeadingSize = 10;
constexpr double kTextSize = 8.5;
// Line height as a multiple of text size: 8.5 pt text takes 10.625 pt a line.
constexpr double kLeading = 1.25;
// The least printed size, in points, that any diagram text may have.
constexpr double kSmallestText = 8;
// Subtracted from each cell's wrap width, which leaves a gap before the next column.
constexpr double kCellPadding = 6;
constexpr double kColumnGap = 12;
constexpr std::string_view kFont = "DejaVu Sans";

// Cairo measures and draws with the context's current font, so this must be called before any
// wrapped_lines or show_text that depends on a size.
void set_font(cairo_t* cr, double size, bool bold = false) {
  cairo_select_font_face(cr, kFont.data(), CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

// A table's column: its heading, its share of the width and its cells.
struct Column {
  std::string heading;
  // A relative weight: a column gets share / (sum of shares) of the current width.
  double share = 1;
};

// Pages filled from the top; a piece that does not fit below what is there
// starts the next page.
class PageFlow {
 public:
  // The flow starts across the full width between the margins, at the top margin of page 1;
  // bottom_ is the lowest y that text may reach.
  PageFlow(cairo_t* cr, PaperSize paper)
      : cr_(cr),
        bottom_(paper.height_points - kMargin),
        page_width_(paper.width_points - 2 * kMargin),
        width_(page_width_) {}
  cairo_t* cr() const { return cr_; }
  double width() const { return width_; }
  double left() const { return left_; }
  double y() const { return y_; }
  // Measured and drawn in one of two columns from here on, or again across
  // the page; each column from `top` down.
  void column(int which, double top) {
    // Two equal columns with kColumnGap between them; with 535 pt of width each is 261.5 pt, and
    // column 1 starts at 30 + 261.5 + 12 = 303.5.
    width_ = (page_width_ - kColumnGap) / 2;
    left_ = kMargin + which * (width_ + kColumnGap);
    y_ = top;
  }
  void across() {
    // Only the width and left edge are restored; y stays where the columns left it.
    width_ = page_width_;
    left_ = kMargin;
  }
  double room() const { return bottom_ - y_; }
  // The usable height between the top and bottom margins, the same on every page.
  double page_height() const { return bottom_ - kMargin; }
  int pages() const { return pages_; }
  void advance(double height) { y_ += height; }
  // Room for `height` below, on this page or the next.
  void need(double height) {
    // At the top of a page nothing breaks, so a piece taller than a page is drawn there rather
    // than pushing to new pages forever.
    if (height > room() && y_ > kMargin) new_page();
  }
  void new_page() {
    // cairo_show_page emits the current page; the left edge and width are kept, so a page break
    // inside a column continues in that column.
    cairo_show_page(cr_);
    y_ = kMargin;
    ++pages_;
  }

  // Lines of text at `size`, each moved to the next page when it must be.
  void text_lines(const std::vector<std::string>& lines, double size, bool bold = false) {
    set_font(cr_, size, bold);
    for (const std::string& line : lines) {
      need(size * kLeading);
      // cairo draws text with its baseline at the current point, so the baseline goes one size
      // below the top of the line.
      cairo_move_to(cr_, left_, y_ + size);
      cairo_show_text(cr_, line.c_str());
      y_ += size * kLeading;
    }
  }

 private:
  cairo_t* cr_;
  double bottom_;
  double page_width_;
  double width_;
  double left_ = kMargin;
  double y_ = kMargin;
  int pages_ = 1;
};

// Sizes of the parts, measured before anything is drawn.
std::vector<std::string> title_lines(PageFlow& flow, const HandoutContent& content) {
  set_font(flow.cr(), kTitleSize, true);
  return wrapped_lines(flow.cr(), content.title, flow.width());
}

std::vector<std::string> timing_lines(PageFlow& flow, const HandoutContent& content) {
  set_font(flow.cr(), kTextSize);
  std::vector<std::string> lines;
  for (const std::string& line : content.timing) {
    // Each timing line is wrapped on its own and the pieces are flattened, so one long entry can
    // become several lines.
    for (std::string& piece : wrapped_lines(flow.cr(), line, flow.width())) {
      lines.push_back(std::move(piece));
    }
  }
  return lines;
}

// A table row as lines per column.
using TableRow = std::vector<std::vector<std::string>>;

TableRow table_row(PageFlow& flow, const std::vector<Column>& columns,
                   const std::vector<std::string>& cells) {
  const double total = std::accumulate(columns.begin(), columns.end(), 0.0,
                                       [](double sum, const Column& c) { return sum + c.share; });
  TableRow row;
  for (std::size_t k = 0; k < columns.size(); ++k) {
    // With shares 0.7, 0.8, 3.5 and 5 (total 10) and 535 pt of width, the comment column wraps at
    // 535 × 3.5 / 10 − 6 = 181.25 pt.
    const double width = flow.width() * columns[k].share / total - kCellPadding;
    // Missing cells become empty, and cells beyond the columns are dropped.
    row.push_back(wrapped_lines(flow.cr(), k < cells.size() ? cells[k] : "", width));
  }
  return row;
}

double row_height(const TableRow& row) {
  // A row is at least one line high even when every cell is empty.
  std::size_t lines = 1;
  for (const auto& cell : row) lines = std::max(lines, cell.size());
  return static_cast<double>(lines) * kTextSize * kLeading;
}

struct Table {
  std::string caption;
  std::vector<Column> columns;
  TableRow heading;
  std::vector<TableRow> rows;
  double height() const {
    // The caption line, the heading row and 2 pt for the rule under it, matching what draw_table
    // advances.
    double sum = kHeadingSize * kLeading + row_height(heading) + 2;
    for (const TableRow& row : rows) sum += row_height(row);
    return sum;
  }
};

Table measure_table(PageFlow& flow, std::string caption, std::vector<Column> columns,
                    const std::vector<std::vector<std::string>>& cells) {
  Table table{std::move(caption), std::move(columns), {}, {}};
  std::vector<std::string> headings;
  for (const Column& column : table.columns) headings.push_back(column.heading);
  // The heading is wrapped in bold and the rows in regular, the same faces draw_row uses, so the
  // widths agree.
  set_font(flow.cr(), kTextSize, true);
  table.heading = table_row(flow, table.columns, headings);
  set_font(flow.cr(), kTextSize);
  for (const auto& row : cells) table.rows.push_back(table_row(flow, table.columns, row));
  return table;
}

void draw_row(PageFlow& flow, const std::vector<Column>& columns, const TableRow& row, bool bold) {
  const double height = row_height(row);
  // The whole row moves to the next page when it does not fit; rows are never split.
  flow.need(height);
  set_font(flow.cr(), kTextSize, bold);
  const double total = std::accumulate(columns.begin(), columns.end(), 0.0,
                                       [](double sum, const Column& c) { return sum + c.share; });
  double x = flow.left();
  for (std::size_t k = 0; k < row.size(); ++k) {
    double y = flow.y() + kTextSize;
    for (const std::string& line : row[k]) {
      cairo_move_to(flow.cr(), x, y);
      cairo_show_text(flow.cr(), line.c_str());
      y += kTextSize * kLeading;
    }
    // Each column steps by its full share, so the subtracted padding shows as space to the right
    // of each cell.
    x += flow.width() * columns[k].share / total;
  }
  flow.advance(height);
}

void draw_table(PageFlow& flow, const Table& table) {
  // Keeps the caption, heading and first row together, so a caption is never left alone at the
  // bottom of a page.
  flow.need(kHeadingSize * kLeading + row_height(table.heading) +
            (table.rows.empty() ? 0 : row_height(table.rows.front())) + 2);
  flow.text_lines({table.caption}, kHeadingSize, true);
  draw_row(flow, table.columns, table.heading, true);
  cairo_set_line_width(flow.cr(), 0.5);
  // The rule is drawn at the flow's y, just under the heading row; the rows that follow may run
  // onto later pages without the heading.
  cairo_move_to(flow.cr(), flow.left(), flow.y());
  cairo_line_to(flow.cr(), flow.left() + flow.width(), flow.y());
  cairo_stroke(flow.cr());
  flow.advance(2);
  for (const TableRow& row : table.rows) draw_row(flow, table.columns, row, false);
}

// A picture with its top at the flow's place, `scale` points a CSS pixel.
bool draw_picture(PageFlow& flow, const SvgPicture& picture, double scale, std::string& error) {
  cairo_save(flow.cr());
  // Translating moves the picture's origin to the flow's place; the save and restore keep that
  // shift from reaching later drawing.
  cairo_translate(flow.cr(), flow.left(), flow.y());
  const bool drawn = picture.draw(flow.cr(), scale, error);
  cairo_restore(flow.cr());
  // The flow advances by the picture's height even when drawing failed; the caller stops on false
  // anyway.
  flow.advance(picture.height() * scale);
  return drawn;
}

// The diagram on pages of its own: whole when it fits one at 8 pt, else in
// pieces of a page each at 8 pt.
bool draw_diagram_pages(PageFlow& flow, const SvgPicture& picture, double text_pixels,
                        std::string& error) {
  const double fitted =
      std::min(flow.width() / picture.width(), flow.page_height() / picture.height());
  // The scale is never below 8 / text_pixels. With 10-pixel text it is at least 0.8, so a 1000 ×
  // 600 picture becomes 800 × 480 pt: across = ceil(800/535) = 2 and down = 1.
  const double scale = std::max(fitted, kSmallestText / text_pixels);
  const double width = picture.width() * scale;
  const double height = picture.height() * scale;
  // The small tolerance keeps an exact fit, such as a ratio of 1.0000000001 from rounding, from
  // adding an empty extra page.
  const auto across = static_cast<int>(std::ceil(width / flow.width() - 1e-9));
  const auto down = static_cast<int>(std::ceil(height / flow.page_height() - 1e-9));
  for (int row = 0; row < down; ++row) {
    for (int column = 0; column < across; ++column) {
      // Every piece starts a new page, including the first, so the diagram never shares a page
      // with the text above it.
      flow.new_page();
      cairo_t* cr = flow.cr();
      cairo_save(cr);
      cairo_rectangle(cr, flow.left(), flow.y(), flow.width(), flow.page_height());
      cairo_clip(cr);
      // The clip keeps this piece inside the page area, and shifting by whole widths and page
      // heights brings piece (row, column) of the scaled picture into it.
      cairo_translate(cr, flow.left() - column * flow.width(), flow.y() - row * flow.page_height());
      const bool drawn = picture.draw(cr, scale, error);
      cairo_restore(cr);
      if (!drawn) return false;
    }
  }
  return true;
}

// The timing and the first rows of the numbers: one under the other, with
// the blocks between them, or side by side above the blocks, which saves the
// height of the shorter when the page is short of room.
struct TimingAndNumbers {
  bool side_by_side = false;
  std::vector<std::string> timing;
  std::optional<Table> numbers;

  double timing_height() const {
    return kHeadingSize * kLeading + static_cast<double>(timing.size()) * kTextSize * kLeading;
  }
  double height() const {
    const double numbers_height = numbers ? numbers->height() : 0;
    // Side by side, the taller of the two sets the height; stacked, each part adds its own height
    // plus a gap, and the blocks between them are counted elsewhere.
    if (side_by_side) return std::max(timing_height(), numbers_height) + kGap;
    return timing_height() + kGap + (numbers ? numbers_height + kGap : 0);
  }
};

Table numbers_table(PageFlow& flow, const NumericTable& table) {
  std::vector<Column> columns;
  // Every results column gets an equal share of the width.
  for (const std::string& name : table.heading) columns.push_back({name, 1});
  return measure_table(flow,
                       "The first " + std::to_string(table.rows.size()) + " rows of the results",
                       columns, table.rows);
}

TimingAndNumbers measure_timing_and_numbers(PageFlow& flow, const HandoutContent& content,
                                            bool side_by_side) {
  TimingAndNumbers parts{side_by_side, {}, {}};
  // The parts are measured in the columns they will be drawn in, so their wrap widths match.
  // column keeps the current y, so nothing moves here.
  if (side_by_side) flow.column(0, flow.y());
  parts.timing = timing_lines(flow, content);
  if (!content.table.rows.empty()) {
    if (side_by_side) flow.column(1, flow.y());
    parts.numbers = numbers_table(flow, content.table);
  }
  flow.across();
  return parts;
}

void draw_timing(PageFlow& flow, const std::vector<std::string>& timing) {
  // Keeps the heading with at least one line of timing.
  flow.need(kHeadingSize * kLeading + kTextSize * kLeading);
  flow.text_lines({"Timing and plot entries"}, kHeadingSize, true);
  flow.text_lines(timing, kTextSize);
}

// The timing left of the numbers, the flow below the longer.
void draw_side_by_side(PageFlow& flow, const TimingAndNumbers& parts) {
  const double top = flow.y();
  flow.column(0, top);
  draw_timing(flow, parts.timing);
  const double timing_end = flow.y();
  flow.column(1, top);
  if (parts.numbers) draw_table(flow, *parts.numbers);
  flow.across();
  // With the top at 100, timing ending at 180 and numbers at 240, the flow stays at 240 and then
  // adds kGap.
  flow.advance(std::max(timing_end, flow.y()) - flow.y() + kGap);
}

// A picture of the diagram with the size of its smallest text.
struct DiagramPicture {
  std::unique_ptr<SvgPicture> picture;
  // The smallest text size in CSS pixels, so text_pixels × scale is its printed size in points.
  double text_pixels = 0;
  bool compact = false;
};

// The first diagram that fits `width` by `height` no larger than Graphviz
// draws it and with its smallest text at least 8 pt, and its scale.
std::pair<const DiagramPicture*, double> first_fitting(const std::vector<DiagramPicture>& diagrams,
                                                       double width, double height) {
  // Graphviz's natural size: a CSS pixel as 0.75 pt.
  constexpr double kNaturalScale = 0.75;
  for (const DiagramPicture& diagram : diagrams) {
    const SvgPicture& picture = *diagram.picture;
    // Height is clamped at 0, so when fixed parts already fill the page the scale is 0 and the
    // diagram is skipped. Example: 14-pixel text at the 0.75 cap prints at 10.5 pt and fits, but a
    // height that allows only 0.5 gives 7 pt, so the next diagram is tried.
    const double scale = std::min(
        {width / picture.width(), std::max(height, 0.0) / picture.height(), kNaturalScale});
    if (diagram.text_pixels * scale >= kSmallestText) return {&diagram, scale};
  }
  return {nullptr, 0};
}

}  // namespace

HandoutPdf handout_pdf(const HandoutContent& content, Paper paper) {
  HandoutPdf pdf;
  const PaperSize size = paper_size(paper);
  // The surface streams the PDF into pdf.bytes through append_to_string as cairo writes it.
  const CairoSurface surface(cairo_pdf_surface_create_for_stream(
      append_to_string, &pdf.bytes, size.width_points, size.height_points));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, content.title.c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "korvel-handout");
  {
    // The context lives in this inner scope, so it is released before the surface is finished
    // below.
    const CairoContext context(cairo_create(surface.get()));
    cairo_t* cr = context.get();
    cairo_set_source_rgb(cr, 0, 0, 0);
    PageFlow flow(cr, size);

    const auto title = title_lines(flow, content);
    std::vector<std::vector<std::string>> block_cells;
    for (const BlockRow& block : content.blocks) {
      std::string parameters;
      for (const std::string& parameter : block.parameters) {
        // Parameters are joined with ";  " into one cell, which is wrapped like any other text.
        parameters += (parameters.empty() ? "" : ";  ") + parameter;
      }
      block_cells.push_back({block.block, block.type, block.comment, parameters});
    }
    const Table blocks = measure_table(
        flow, "Blocks", {{"Block", 0.7}, {"Type", 0.8}, {"Comment", 3.5}, {"Parameters", 5}},
        block_cells);
    std::optional<SvgPicture> plot;
    double plot_scale = 0;
    if (!content.plot.empty()) {
      plot.emplace(content.plot);
      if (!plot->ok()) {
        pdf.error = plot->error();
        return pdf;
      }
      // The plot is scaled to the full width between the margins.
      plot_scale = flow.width() / plot->width();
    }
    std::vector<DiagramPicture> diagrams;
    for (const DiagramChoice& choice : content.diagrams) {
      auto picture = std::make_unique<SvgPicture>(choice.svg);
      if (!picture->ok()) {
        pdf.error = picture->error();
        return pdf;
      }
      const double text = smallest_svg_text(choice.svg, picture->width());
      // When no text size is found, 8 pixels is assumed. At the 0.75 cap that prints at 6 pt, so
      // first_fitting never picks such a diagram.
      diagrams.push_back({std::move(picture), text > 0 ? text : kSmallestText, choice.compact});
    }

    // The first arrangement whose diagram fits on the first page beside the
    // rest, else the parts one under another and the diagram after them.
    double fixed = static_cast<double>(title.size()) * kTitleSize * kLeading + kGap;
    if (plot) fixed += plot->height() * plot_scale + kGap;
    fixed += blocks.height() + kGap;
    TimingAndNumbers lower;
    std::pair<const DiagramPicture*, double> diagram{nullptr, 0};
    for (const bool side_by_side : {false, true}) {
      // Side by side is tried only when there is a numbers table to put beside the timing.
      if (side_by_side && content.table.rows.empty()) break;
      lower = measure_timing_and_numbers(flow, content, side_by_side);
      diagram = first_fitting(diagrams, flow.width(), flow.page_height() - fixed - lower.height());
      if (diagram.first != nullptr) break;
    }
    // When nothing fitted, the loop's last measurement may be the side-by-side one, so the stacked
    // layout is measured again.
    if (diagram.first == nullptr) lower = measure_timing_and_numbers(flow, content, false);

    flow.text_lines(title, kTitleSize, true);
    flow.advance(kGap);
    if (diagram.first != nullptr) {
      if (!draw_picture(flow, *diagram.first->picture, diagram.second, pdf.error)) return pdf;
      flow.advance(kGap);
    }
    if (plot) {
      // The plot moves whole to the next page when it does not fit below the diagram.
      flow.need(plot->height() * plot_scale);
      if (!draw_picture(flow, *plot, plot_scale, pdf.error)) return pdf;
      flow.advance(kGap);
    }
    if (lower.side_by_side) {
      draw_side_by_side(flow, lower);
      draw_table(flow, blocks);
    } else {
      draw_timing(flow, lower.timing);
      flow.advance(kGap);
      draw_table(flow, blocks);
      if (lower.numbers) {
        flow.advance(kGap);
        draw_table(flow, *lower.numbers);
      }
    }
    if (diagram.first == nullptr) {
      const auto compact = std::find_if(diagrams.begin(), diagrams.end(),
                                        [](const DiagramPicture& d) { return d.compact; });
      // The first compact diagram continues on its own pages; when there is none, the last choice
      // is used.
      const DiagramPicture& continued = compact == diagrams.end() ? diagrams.back() : *compact;
      if (!draw_diagram_pages(flow, *continued.picture, continued.text_pixels, pdf.error)) {
        return pdf;
      }
    }
    // pages_ starts at 1 and counts every new_page, so the page emitted just below is already
    // included.
    pdf.pages = flow.pages();
    cairo_show_page(cr);
  }
  // Finishing flushes the remaining output to the stream, and only after that does the status show
  // whether the whole PDF was written.
  cairo_surface_finish(surface.get());
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    pdf.error = std::string("cannot make the PDF: ") +
                cairo_status_to_string(cairo_surface_status(surface.get()));
    return pdf;
  }
  pdf.ok = true;
  return pdf;
}

}  // namespace korvel::tools

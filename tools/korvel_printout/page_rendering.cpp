/*
 * Draws printed sheets with cairo onto standard output. In PDF mode, the first add() starts a PDF
 * surface whose bytes stream through write_out, and each sheet becomes one page. In PNG mode, only
 * the chosen sheet is drawn, onto an image surface scaled from points to the requested dpi, and
 * written at once. finish() must follow the last add(): it ends the PDF or reports a missing PNG
 * sheet, then flushes the output. Failures are kept in error_ rather than stopping add().
 */
#include "tools/korvel_printout/page_rendering.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <string_view>

#include "tools/converter_io/standard_output.h"

namespace korvel::tools {
namespace {

// Dot pitch in points. For example, 120 dots per inch across gives 72 / 120 = 0.6 point per dot.
constexpr double kPointsPerDotAcross = 72.0 / kDotsPerInchAcross;
constexpr double kPointsPerDotDown = 72.0 / kDotsPerInchDown;
// The margin centres this line on the sheet. A 612-point-wide sheet leaves (612 − 576) / 2 = 18
// points on each side.
constexpr double kLinePoints = 8.0 * 72.0;  // 80 columns at 10 per inch
// A 12 point monospaced face advances 0.1 inch, the printer's pitch.
constexpr double kFontPoints = 12.0;
// Added to each character's dot row to place its baseline.
constexpr double kBaselinePoints = 8.0;

// Turns a failed write into CAIRO_STATUS_WRITE_ERROR, which finish() maps back to out_.error().
cairo_status_t write_out(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<StandardOutput*>(closure);
  const bool written = out->write(std::string_view(reinterpret_cast<const char*>(data), length));
  return written ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// The sheet on `cr`, whose units are points on the paper.
void draw(cairo_t* cr, const PrintedPage& page, double margin) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  // The bit-image pass is skipped when the sheet has no dots.
  if (!page.dots.empty()) {
    // Runs of dots along a row as one rectangle each.
    for (int y = 0; y < page.height; ++y) {
      int x = 0;
      // Each run of set dots becomes one rectangle. For example, dots at x = 3..5 give one
      // rectangle 3 dots wide. A single cairo_fill then paints them all.
      while (x < page.width) {
        if (!page.dot(x, y)) {
          ++x;
          continue;
        }
        const int start = x;
        while (x < page.width && page.dot(x, y)) ++x;
        cairo_rectangle(cr, margin + start * kPointsPerDotAcross, y * kPointsPerDotDown,
                        (x - start) * kPointsPerDotAcross, kPointsPerDotDown);
      }
    }
    cairo_fill(cr);
  }
  // Chosen by name through cairo's toy font API.
  cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, kFontPoints);
  for (const PrintedCharacter& c : page.characters) {
    // Dot positions become points; the margin shifts only across.
    cairo_move_to(cr, margin + c.x * kPointsPerDotAcross,
                  c.y * kPointsPerDotDown + kBaselinePoints);
    cairo_show_text(cr, c.utf8.c_str());
  }
}

}  // namespace

PageRendering::PageRendering(Format format, Paper paper, int png_page, double png_dpi,
                             StandardOutput& out)
    : format_(format),
      size_(paper_size(paper)),
      png_page_(png_page),
      png_dpi_(png_dpi),
      out_(out) {}

// Only the PDF surface outlives add(); PNG surfaces are destroyed there.
PageRendering::~PageRendering() {
  if (pdf_ != nullptr) cairo_surface_destroy(static_cast<cairo_surface_t*>(pdf_));
}

void PageRendering::add(const PrintedPage& page) {
  // Every sheet is counted, even in PNG mode, so finish() can say how many there were.
  ++pages_seen_;
  const double margin = (size_.width_points - kLinePoints) / 2;
  if (format_ == Format::kPdf) {
    if (pdf_ == nullptr) {
      pdf_ = cairo_pdf_surface_create_for_stream(write_out, &out_, size_.width_points,
                                                 size_.height_points);
    }
    auto* surface = static_cast<cairo_surface_t*>(pdf_);
    cairo_t* cr = cairo_create(surface);
    draw(cr, page, margin);
    cairo_show_page(cr);
    cairo_destroy(cr);
    return;
  }
  // Because the count is raised first, png_page_ is 1-based. All other sheets are ignored.
  if (pages_seen_ != png_page_) return;
  // At 300 dpi, the scale is 300 / 72. For example, a 612 × 792 point sheet becomes 2550 × 3300
  // pixels.
  const double scale = png_dpi_ / 72.0;
  cairo_surface_t* surface = cairo_image_surface_create(
      CAIRO_FORMAT_RGB24, static_cast<int>(std::lround(size_.width_points * scale)),
      static_cast<int>(std::lround(size_.height_points * scale)));
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, scale, scale);
  draw(cr, page, margin);
  cairo_destroy(cr);
  // Drawing errors surface in the surface status, so it is checked before any PNG bytes are
  // written.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    error_ = "cannot draw the page: ";
    error_ += cairo_status_to_string(cairo_surface_status(surface));
  } else if (cairo_surface_write_to_png_stream(surface, write_out, &out_) != CAIRO_STATUS_SUCCESS) {
    error_ = out_.error();
  }
  cairo_surface_destroy(surface);
  // Set even after an error, so finish() does not also report the sheet as missing.
  png_written_ = true;
}

bool PageRendering::finish() {
  if (format_ == Format::kPng) {
    // A drawing or write error already stored takes precedence over the missing-sheet message.
    if (error_.empty() && !png_written_) {
      error_ = "there is no page " + std::to_string(png_page_) + " (the printout has " +
               std::to_string(pages_seen_) + ")";
    }
  } else if (pdf_ != nullptr) {
    auto* surface = static_cast<cairo_surface_t*>(pdf_);
    // Finishing writes the rest of the PDF through write_out. With no sheet at all, no PDF was
    // begun and nothing is written here.
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    if (status == CAIRO_STATUS_WRITE_ERROR) {
      error_ = out_.error();
    } else if (status != CAIRO_STATUS_SUCCESS) {
      error_ = std::string("cannot make the PDF: ") + cairo_status_to_string(status);
    }
  }
  // The flush happens only when nothing failed before, so the first error is the one reported.
  if (error_.empty() && !out_.flush()) error_ = out_.error();
  return error_.empty();
}

}  // namespace korvel::tools

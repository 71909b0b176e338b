#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <cairo.h>

namespace korvel::tools {

enum class PrintFormat { kPdf, kPng };

struct RenderedPicture {
  bool ok = false;
  std::string bytes;
  std::string error;
};

// An SVG picture read by librsvg, to be drawn on any cairo surface.
class SvgPicture {
 public:
  // error() says why when the picture cannot be read or has no size.
  explicit SvgPicture(std::string_view svg);
  ~SvgPicture();
  SvgPicture(const SvgPicture&) = delete;
  SvgPicture& operator=(const SvgPicture&) = delete;
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // Its size in CSS pixels, at 96 per inch.
  double width() const { return width_; }
  double height() const { return height_; }
  // Draws it with its top left at the context's origin, a CSS pixel as
  // `scale` of the context's units; false with `error` saying why.
  bool draw(cairo_t* cr, double scale, std::string& error) const;

 private:
  struct Handle;  // librsvg's, freed with the picture
  std::unique_ptr<Handle> handle_;
  double width_ = 0;
  double height_ = 0;
  std::string error_;
};

// An SVG picture drawn by cairo as one PDF page of its size (CSS pixels at 96
// per inch, fonts embedded) or as a PNG at `png_dpi` dots per inch.
RenderedPicture render_svg(std::string_view svg, PrintFormat format, double png_dpi);

}  // namespace korvel::tools

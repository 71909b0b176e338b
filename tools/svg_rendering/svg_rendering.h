#pragma once

#include <string>
#include <string_view>

namespace korvel::tools {

enum class PrintFormat { kPdf, kPng };

struct RenderedPicture {
  bool ok = false;
  std::string bytes;
  std::string error;
};

// An SVG picture drawn by cairo as one PDF page of its size (CSS pixels at 96
// per inch, fonts embedded) or as a PNG at `png_dpi` dots per inch.
RenderedPicture render_svg(std::string_view svg, PrintFormat format, double png_dpi);

}  // namespace korvel::tools

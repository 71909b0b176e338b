/*
 * Wraps an SVG-writing converter. Its write passes go into picture_ rather than to the output. At
 * the end of the last pass, the gathered SVG is rendered as PDF or PNG and appended to out.
 */
#include "tools/svg_rendering/rendered_conversion.h"

#include <utility>

namespace korvel::tools {

RenderedConversion::RenderedConversion(TwoPassConverter& svg, std::function<bool()> on_last_pass,
                                       PrintFormat format, double png_dpi)
    : svg_(svg), on_last_pass_(std::move(on_last_pass)), format_(format), png_dpi_(png_dpi) {}

bool RenderedConversion::write(std::string_view bytes, std::string& /*out*/) {
  return svg_.write(bytes, picture_);
}

bool RenderedConversion::write_end(std::string& out) {
  if (!svg_.write_end(picture_)) return false;
  // Earlier passes return with out untouched and picture_ still growing.
  if (!on_last_pass_()) return true;
  RenderedPicture rendered = render_svg(picture_, format_, png_dpi_);
  picture_.clear();
  if (!rendered.ok) {
    error_ = std::move(rendered.error);
    return false;
  }
  out += rendered.bytes;
  return true;
}

}  // namespace korvel::tools

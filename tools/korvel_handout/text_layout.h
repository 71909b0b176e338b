#pragma once

#include <cairo.h>

#include <string>
#include <string_view>
#include <vector>

namespace korvel::tools {

// `text` (UTF-8) broken into lines no wider than `width` in the context's
// present font: at blanks where it can, inside a word that is wider alone.
std::vector<std::string> wrapped_lines(cairo_t* cr, std::string_view text, double width);

// The smallest text of an SVG picture, in its CSS pixels (font-size times the
// picture's pixels per user unit); 0 when it has none.
double smallest_svg_text(std::string_view svg, double width_pixels);

}  // namespace korvel::tools

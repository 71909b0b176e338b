#pragma once

#include <string>
#include <string_view>

namespace korvel::hpgl {

// The result of reading a plotter stream: the SVG picture, or why the stream
// was refused.
struct Conversion {
  bool ok = false;
  std::string svg;
  std::string error;  // names the command and its byte offset
};

// Draws the HP-GL commands KORVEL sends (IN, IP, SC, SP, PU, PD, PA, each
// ended by ";", with carriage returns or line feeds between them) as an SVG
// picture in plotter units, y upward as on the paper. Pens 1 to 8 draw in
// colours of their own; with no pen selected the pen draws nothing.
Conversion to_svg(std::string_view stream);

}  // namespace korvel::hpgl

#pragma once

#include <string>

namespace korvel::diagram {

// The key at the foot of every diagram, an HTML-like label: what a double
// border, a dashed box, the signs, a heavy border and the plot entries' tags
// mean.
std::string diagram_key();

}  // namespace korvel::diagram

#pragma once

#include <string>

namespace korvel::diagram {

// The key at the foot of every diagram, an HTML-like label: what a double
// border, a dashed box, the signs, a heavy border and the plot entries' tags
// mean. A narrow key puts them in three lines, for a picture that must fit
// the width of a page.
std::string diagram_key(bool narrow = false);

}  // namespace korvel::diagram

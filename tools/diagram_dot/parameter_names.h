#pragma once

#include <cstdint>
#include <string>

namespace korvel::diagram {

// The short name of parameter `index` (from 0) of a block type, as a diagram
// labels it; "P" and its number when the type names none. FNC's points are
// named by the caller.
std::string parameter_name(std::uint8_t type, int index);

}  // namespace korvel::diagram

#pragma once

#include <array>
#include <string_view>

namespace korvel::handout {

// The colours of the plot entries on paper, shared by the model diagram's
// badges and the results plot so that a handout's two pictures agree. They
// follow the graphics picture's entries: Y1 cyan, Y2 magenta, Y3 white (dark
// grey on white paper), Y4 cyan again, told apart from Y1 by its dashes; the
// X entry a neutral grey.
struct EntryStyle {
  std::string_view name;
  std::string_view colour;  // #rrggbb
  bool dashed;
};

// Entry 0 is the X entry, 1 to 4 the Y entries, as in the model header.
inline constexpr std::array<EntryStyle, 5> kEntryStyles{{
    {"X", "#888888", false},
    {"Y1", "#0099cc", false},
    {"Y2", "#cc0099", false},
    {"Y3", "#555555", false},
    {"Y4", "#0099cc", true},
}};

}  // namespace korvel::handout

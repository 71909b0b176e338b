#pragma once

#include <array>
#include <cstdint>

namespace korvel::output {

// One character cell: eight rows, the leftmost point in the high bit.
using Glyph = std::array<std::uint8_t, 8>;

// The 256 characters of the PC's character set as drawn by the teletype
// output in graphics mode.
const std::array<Glyph, 256>& glyphs();

}  // namespace korvel::output

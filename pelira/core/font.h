#pragma once

#include <array>
#include <cstdint>

namespace pelira {

// One 8x8 glyph: eight rows, the leftmost pixel in the top bit.
using Glyph = std::array<std::uint8_t, 8>;

// The glyph of a MIK byte (ASCII, and 80h..BFh the Cyrillic letters); blank where none exists.
const Glyph& mik_glyph(std::uint8_t byte);

}  // namespace pelira

/*
 * Returns the 8x8 glyph of any byte from a 256-entry table.
 */
#include "pelira/core/font.h"

namespace pelira {

namespace {
constexpr std::array<Glyph, 256> kMikFont{{
#include "pelira/core/mik_font_table.inc"
}};
}  // namespace

const Glyph& mik_glyph(std::uint8_t byte) {
  return kMikFont[byte];
}

}  // namespace pelira

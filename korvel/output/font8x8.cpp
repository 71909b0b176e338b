/*
 * Keeps the 256 glyphs in one compile-time table and hands out a reference to it.
 */
#include "korvel/output/font8x8.h"

namespace korvel::output {
namespace {

constexpr std::array<Glyph, 256> kGlyphs{{
#include "korvel/output/cp437_font_table.inc"
}};

}  // namespace

const std::array<Glyph, 256>& glyphs() {
  return kGlyphs;
}

}  // namespace korvel::output

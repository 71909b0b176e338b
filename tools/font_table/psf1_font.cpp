/*
 * Parses a PSF1 console font with 8-row glyphs and a Unicode table, then looks up glyph bitmaps by
 * code point. parse checks the header, reads the table into a map from code point to glyph index,
 * and keeps the file's bytes. glyph_for reads that glyph's eight row bytes, which lie just after
 * the 4-byte header.
 */
#include "tools/font_table/psf1_font.h"

namespace font_table {

namespace {

constexpr unsigned char kMagic0 = 0x36, kMagic1 = 0x04;
constexpr unsigned kMode512 = 0x01, kModeUnicode = 0x02;
constexpr std::size_t kHeaderSize = 4;
constexpr std::size_t kRows = 8;
constexpr char16_t kSequenceStart = 0xFFFE, kGlyphEnd = 0xFFFF;

}  // namespace

std::optional<Psf1Font> Psf1Font::parse(std::vector<unsigned char> bytes, std::string& error) {
  if (bytes.size() < kHeaderSize || bytes[0] != kMagic0 || bytes[1] != kMagic1 ||
      bytes[3] != kRows) {
    error = "is not an 8-line PSF1 font";
    return std::nullopt;
  }
  const unsigned mode = bytes[2];
  // Mode bit kMode512 gives 512 glyphs, otherwise 256. The table starts after all the glyph rows,
  // for example 4 + 256 × 8 = 2052.
  const std::size_t glyph_count = (mode & kMode512) != 0 ? 512 : 256;
  const std::size_t table_start = kHeaderSize + glyph_count * kRows;
  if ((mode & kModeUnicode) == 0 || bytes.size() < table_start) {
    error = "has no Unicode table";
    return std::nullopt;
  }

  // Per glyph, 16-bit little-endian code points ended by FFFFh; FFFEh starts
  // combining sequences, which are skipped. The first glyph named for a code
  // point keeps it.
  std::map<char16_t, std::size_t> glyph_of;
  std::size_t pos = table_start;
  // A table cut short ends the loop, and glyphs past that point get no code points.
  for (std::size_t glyph = 0; glyph < glyph_count && pos + 1 < bytes.size(); ++glyph) {
    bool in_sequence = false;
    while (pos + 1 < bytes.size()) {
      const auto code = static_cast<char16_t>(bytes[pos] | (bytes[pos + 1] << 8));
      pos += 2;
      if (code == kGlyphEnd) break;
      if (code == kSequenceStart) in_sequence = true;
      if (!in_sequence) glyph_of.emplace(code, glyph);
    }
  }
  return Psf1Font(std::move(bytes), std::move(glyph_of));
}

std::optional<Psf1Font::Glyph> Psf1Font::glyph_for(char16_t code) const {
  const auto found = glyph_of_.find(code);
  if (found == glyph_of_.end()) return std::nullopt;
  Glyph glyph{};
  for (std::size_t row = 0; row < kRows; ++row) {
    // The rows of glyph g start at byte 4 + g × 8.
    glyph[row] = bytes_[kHeaderSize + found->second * kRows + row];
  }
  return glyph;
}

}  // namespace font_table

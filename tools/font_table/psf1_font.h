#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace font_table {

// An 8-line PSF1 console font and which glyph its Unicode table gives each
// code point.
class Psf1Font {
 public:
  using Glyph = std::array<std::uint8_t, 8>;

  // The font in a file's bytes, or nullopt with `error` saying why not.
  static std::optional<Psf1Font> parse(std::vector<unsigned char> bytes, std::string& error);

  // The glyph drawn for `code`, or nullopt if the font has none.
  std::optional<Glyph> glyph_for(char16_t code) const;

 private:
  Psf1Font(std::vector<unsigned char> bytes, std::map<char16_t, std::size_t> glyph_of)
      : bytes_(std::move(bytes)), glyph_of_(std::move(glyph_of)) {}

  std::vector<unsigned char> bytes_;
  std::map<char16_t, std::size_t> glyph_of_;
};

}  // namespace font_table

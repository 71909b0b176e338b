#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvel::platform {

// The 8-bit code pages of the old display and printer that a terminal can
// work in. Bytes below 80h are ASCII in all of them.
enum class CodePage : std::uint8_t { k437, kMik, k866 };

// "437", "mik" or "866" (letters in either case).
std::optional<CodePage> code_page_named(std::string_view name);

// The byte that stands for `character` in `page`, or nothing when the page
// lacks it.
std::optional<unsigned char> byte_for(CodePage page, char32_t character);

// The UTF-8 form of `byte` as the page shows it (ASCII bytes as themselves).
std::string utf8_of(CodePage page, unsigned char byte);

// The glyph the old screen showed for a control byte (below 20h, and 7Fh)
// where it is not acted on: ESC as an arrow, 7Fh as a house, NUL as a blank.
// The same in every page; nothing for any other byte.
std::optional<char32_t> control_glyph(unsigned char byte);

// The UTF-8 form of `character`.
std::string utf8_of_character(char32_t character);

// The UTF-8 form of `byte` as the screen's character set draws it: as utf8_of,
// but the control bytes as their glyphs. For text shown rather than acted on,
// such as comments in a picture.
std::string glyph_utf8_of(CodePage page, unsigned char byte);

// Collects the bytes of one UTF-8 sequence as they arrive from a terminal.
class Utf8Decoder {
 public:
  enum class State : std::uint8_t { kMore, kDone, kInvalid };
  // Feeds one byte. kDone leaves the character in `character()`; kInvalid
  // drops the sequence so far (the byte that broke it starts nothing).
  State feed(unsigned char byte);
  char32_t character() const { return character_; }

 private:
  char32_t character_ = 0;
  int missing_ = 0;
};

}  // namespace korvel::platform

#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// Texts are written in the sources as UTF-8 and stored as MIK bytes: ASCII as is,
// А..Я as 80h..9Fh and а..я as A0h..BFh. The conversion happens at compile time.
namespace pelira {

// The letters А..я, by their Unicode code points, and the MIK byte of А.
inline constexpr unsigned kFirstCyrillicLetter = 0x410;
inline constexpr unsigned kLastCyrillicLetter = 0x44F;
inline constexpr unsigned kFirstCyrillicMikByte = 0x80;

// The MIK byte of a two-byte UTF-8 character when it is a Cyrillic letter А..я.
constexpr std::optional<unsigned char> cyrillic_mik_byte(unsigned char lead, unsigned char trail) {
  if ((lead & 0xE0u) != 0xC0u || (trail & 0xC0u) != 0x80u) return std::nullopt;
  const unsigned code = ((lead & 0x1Fu) << 6) | (trail & 0x3Fu);
  if (code < kFirstCyrillicLetter || code > kLastCyrillicLetter) return std::nullopt;
  return static_cast<unsigned char>(kFirstCyrillicMikByte + (code - kFirstCyrillicLetter));
}

namespace mik_detail {

template <std::size_t Size>
struct Utf8Literal {
  char bytes[Size]{};
  consteval Utf8Literal(const char (&text)[Size]) {
    for (std::size_t i = 0; i < Size; ++i) bytes[i] = text[i];
  }
};

// Decodes the character at `pos` and returns its MIK byte; `pos` moves past it.
consteval char next_mik_byte(const char* text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) {
    ++pos;
    return static_cast<char>(lead);
  }
  const auto byte = cyrillic_mik_byte(lead, static_cast<unsigned char>(text[pos + 1]));
  if (!byte) throw "only ASCII and the Cyrillic letters А..я have MIK bytes";
  pos += 2;
  return static_cast<char>(*byte);
}

template <Utf8Literal Text>
consteval std::size_t mik_length() {
  std::size_t length = 0;
  for (std::size_t pos = 0; Text.bytes[pos] != '\0'; ++length) next_mik_byte(Text.bytes, pos);
  return length;
}

template <Utf8Literal Text>
consteval auto mik_bytes() {
  std::array<char, mik_length<Text>()> out{};
  std::size_t pos = 0;
  for (char& byte : out) byte = next_mik_byte(Text.bytes, pos);
  return out;
}

template <Utf8Literal Text>
inline constexpr auto kStored = mik_bytes<Text>();

}  // namespace mik_detail

// mik<"Шум">() is the text "Шум" as MIK bytes.
template <mik_detail::Utf8Literal Text>
constexpr std::string_view mik() {
  return {mik_detail::kStored<Text>.data(), mik_detail::kStored<Text>.size()};
}

}  // namespace pelira

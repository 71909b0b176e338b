#pragma once

#include <span>
#include <string_view>

namespace pelira {

// A key without a character, by its name: one code, or (extended) 0 followed by `code` as
// its scan code.
struct NamedKey {
  std::string_view name;
  int code;
  bool extended;
};

// The keys the program acts on, by the names key scripts and on-screen buttons use.
std::span<const NamedKey> named_keys();

// The other keys without a character that a window passes on as the old keyboard gave them;
// the program reads them and does nothing with them.
std::span<const NamedKey> passed_keys();

// Characters typed as themselves: printable ASCII, and the Cyrillic letters А..я as MIK bytes
// (mik_text.h).
inline constexpr int kFirstTypedAscii = 0x20;
inline constexpr int kLastTypedAscii = 0x7E;

}  // namespace pelira

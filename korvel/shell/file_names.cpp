/*
 * Turns typed dialogue lines into host file names, opens files while allowing for differences of
 * case, and lays out the directory listing. host_file_name builds on typed_text, and the dialogues
 * pass its result to open_named_file or to the file store. list_directory pads each name to whole
 * 15-character cells, in the 8.3 short form when the name fits it, and starts a new line once five
 * cells are used.
 */
#include "korvel/shell/file_names.h"

#include <algorithm>
#include <vector>

#include "korvel/text/text_io.h"

namespace korvel {
namespace {

// The cell width and cells per line fix the listing grid. The name and extension widths fix the
// short form, and kGap is the least number of blanks after a long name.
constexpr std::size_t kCellWidth = 15;
constexpr std::size_t kCellsPerLine = 5;
constexpr std::size_t kNameWidth = 8;
constexpr std::size_t kExtensionWidth = 3;
constexpr std::size_t kGap = 4;

// Only the ASCII capitals are changed; every other byte is returned as it is.
char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool same_without_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return lower(x) == lower(y); });
}

// A name and extension as the old directory held them, or nothing.
std::optional<std::string> short_form(std::string_view name) {
  const std::size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view extension = dot == std::string_view::npos ? "" : name.substr(dot + 1);
  if (base.empty() || base.size() > kNameWidth || extension.size() > kExtensionWidth ||
      extension.find('.') != std::string_view::npos) {
    return std::nullopt;
  }
  // Example: "REPORT.TXT" becomes "REPORT" padded to 8, then "TXT", giving "REPORT  TXT" (11
  // characters). "NOTES" becomes "NOTES" followed by 6 blanks. "A.TAR.GZ" is refused because its
  // extension holds a dot.
  std::string cell(base);
  cell.resize(kNameWidth, ' ');
  cell.append(extension);
  cell.resize(kNameWidth + kExtensionWidth, ' ');
  return cell;
}

}  // namespace

std::string_view typed_text(std::string_view line) {
  // Only one trailing CR is removed.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

std::optional<std::string> host_file_name(std::string_view line) {
  std::string_view name = typed_text(line);
  const auto first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  // The length is never below one, because the last non-blank is at or after the first. Example: "
  // A:DATA.DAT " becomes "A:DATA.DAT", and then "DATA.DAT" once the drive is dropped.
  name = name.substr(first, name.find_last_not_of(' ') - first + 1);
  const bool drive = name.size() >= 2 && name[1] == ':' &&
                     ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
  if (drive) name.remove_prefix(2);
  // Blanks between the drive and the name are dropped too. std::min turns an npos result into the
  // size, so an all-blank remainder becomes empty.
  name = name.substr(std::min(name.find_first_not_of(' '), name.size()));
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos) {
    return std::nullopt;
  }
  return std::string(name);
}

std::unique_ptr<platform::FileReader> open_named_file(platform::FileStore& files,
                                                      std::string_view name) {
  // The exact name is tried first. Otherwise the first listed name that matches without regard to
  // case is opened.
  if (auto reader = files.open(name)) return reader;
  for (const std::string& other : files.list()) {
    if (same_without_case(other, name)) return files.open(other);
  }
  return nullptr;
}

void list_directory(TextIo& io, platform::FileStore& files) {
  io.out("\r\n");
  std::size_t used = 0;
  for (const std::string& name : files.list()) {
    std::string cell = short_form(name).value_or(name);
    // The cell count rounds up over the name plus the gap. An 11-character short form needs
    // (11+4+14)/15 = 1 cell; a 12-character long name needs (12+4+14)/15 = 2.
    const std::size_t cells = (cell.size() + kGap + kCellWidth - 1) / kCellWidth;
    // A name that does not fit the rest of the line starts a new one. The used > 0 test avoids an
    // empty line before a name wider than a whole line.
    if (used > 0 && used + cells > kCellsPerLine) {
      io.message("\r\n");
      used = 0;
    }
    cell.resize(cells * kCellWidth, ' ');
    io.message(cell);
    used += cells;
    // A full line ends at once, so the next name starts at the left margin.
    if (used >= kCellsPerLine) {
      io.message("\r\n");
      used = 0;
    }
  }
}

}  // namespace korvel

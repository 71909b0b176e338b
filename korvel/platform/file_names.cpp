/*
 * Checks that a typed file name stays inside its directory, and lists a directory's regular files
 * in sorted order.
 */
#include "korvel/platform/file_names.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace korvel::platform {

bool is_plain_file_name(std::string_view name) {
  // The two-character view holds '/' and NUL; a plain "/\0" literal would stop at the NUL and
  // search for '/' alone.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

std::vector<std::string> regular_file_names(const std::filesystem::path& directory,
                                            bool (*is_hidden)(std::string_view name)) {
  std::vector<std::string> names;
  // With the error-code overloads, an unreadable directory yields an end iterator, so the list
  // comes back empty instead of throwing.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    std::error_code type_error;
    // A file whose type cannot be read counts as not regular and is skipped.
    if (!entry.is_regular_file(type_error)) continue;
    std::string name = entry.path().filename().string();
    if (is_hidden(name)) continue;
    names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace korvel::platform

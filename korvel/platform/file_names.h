#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korvel::platform {

// True for a name that stays inside its directory: not empty, not "." or
// "..", and holding neither '/' nor NUL.
bool is_plain_file_name(std::string_view name);

// The names of the regular files in `directory`, sorted, leaving out those
// `is_hidden` picks (the temporary files of writers in progress). Empty when
// the directory cannot be read.
std::vector<std::string> regular_file_names(const std::filesystem::path& directory,
                                            bool (*is_hidden)(std::string_view name));

}  // namespace korvel::platform

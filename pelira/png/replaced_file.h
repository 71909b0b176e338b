#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace pelira {

// Temporary files are hidden names of this form in the folder of the file they become.
inline constexpr const char* kTemporaryPrefix = ".pelira-tmp-";

// Writes `path` under a hidden temporary name in its folder and renames it into place only
// when complete, so that no partial file ever carries the name. `write` gets the open file
// and says whether it wrote it all. False, and nothing left behind, on any failure.
bool write_replacing(const std::string& path, const std::function<bool(std::FILE*)>& write);

}  // namespace pelira

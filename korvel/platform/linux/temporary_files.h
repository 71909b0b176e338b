#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

namespace korvel::platform {

// The hidden files that become a named file once complete. Their writer
// holds an advisory lock (flock) on the file from its creation until it is
// renamed into place, so a session starting later can tell a file another
// session writes (on this host or another sharing the folder) from one a
// killed session left.
struct LockedTemporary {
  int fd = -1;  // open for writing, locked, in the usual mode; -1 when none could be made
  std::string path;
};
LockedTemporary create_locked_temporary(const std::filesystem::path& directory);

// Whether a directory entry is one of the program's temporary files, in
// either form (the old form was never locked).
bool is_temporary_name(std::string_view name);

// Removes the temporary files that killed sessions left in `directory`:
// those whose lock can be taken, and those of the old form last written more
// than a day before `now`. A file whose lock is held is in use and stays.
void remove_abandoned_temporaries(const std::filesystem::path& directory, std::time_t now);

}  // namespace korvel::platform

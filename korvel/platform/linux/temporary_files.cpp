#include "korvel/platform/linux/temporary_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

#include "korvel/platform/shared_names.h"

namespace korvel::platform {
namespace {

// The locked form: the old form's name with this suffix.
constexpr std::string_view kLockedSuffix = ".flock";
constexpr std::size_t kUniqueLength = 6;  // mkstemp's XXXXXX
constexpr std::time_t kOldFormAge = 24 * 60 * 60;
// A cleaner may remove a file between its creation and its lock; the writer
// then makes another.
constexpr int kCreateAttempts = 8;

bool unique_part(std::string_view part) {
  if (part.size() != kUniqueLength) return false;
  for (char c : part) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!alnum) return false;
  }
  return true;
}

bool locked_form(std::string_view name) {
  return name.ends_with(kLockedSuffix) &&
         unique_part(name.substr(kTemporaryPrefix.size(),
                                 name.size() - kTemporaryPrefix.size() - kLockedSuffix.size()));
}

bool old_form(std::string_view name) {
  return unique_part(name.substr(kTemporaryPrefix.size()));
}

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `path` still names the file open as `fd`.
bool still_named(int fd, const std::string& path) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         same_file(opened, named);
}

}  // namespace

bool is_temporary_name(std::string_view name) {
  return name.starts_with(kTemporaryPrefix) && (locked_form(name) || old_form(name));
}

LockedTemporary create_locked_temporary(const std::filesystem::path& directory) {
  const std::string pattern =
      (directory / (std::string(kTemporaryPrefix) + "XXXXXX" + std::string(kLockedSuffix)))
          .string();
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    LockedTemporary file{-1, pattern};
    const int fd = ::mkostemps(file.path.data(), static_cast<int>(kLockedSuffix.size()), O_CLOEXEC);
    if (fd < 0) return {};
    // Locked, and still under its name: no cleaner removed it before the lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && still_named(fd, file.path)) {
      // Made for the owner only; the file it becomes gets the usual mode.
      const mode_t mask = ::umask(0);
      ::umask(mask);
      ::fchmod(fd, static_cast<mode_t>(0666 & ~mask));
      file.fd = fd;
      return file;
    }
    ::close(fd);
  }
  return {};
}

void remove_abandoned_temporaries(const std::filesystem::path& directory, std::time_t now) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    const std::string name = entry.path().filename().string();
    if (!is_temporary_name(name)) continue;
    const std::string path = entry.path().string();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    const bool abandoned = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                           ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                           (locked_form(name) || now - info.st_mtime > kOldFormAge);
    // Removed while the lock is held, so a writer that made the file but had
    // not locked it yet sees it gone and makes another.
    if (abandoned && still_named(fd, path)) ::unlink(path.c_str());
    ::close(fd);
  }
}

}  // namespace korvel::platform

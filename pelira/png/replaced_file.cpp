/*
 * Writes a file under a temporary name that mkstemp creates in the target's folder. The file is
 * renamed over the target only once the writer, the flush and the close have all succeeded.
 */
#include "pelira/png/replaced_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace pelira {

namespace {

std::string folder_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The permissions a file created by this process gets: mkstemp's are the owner's only.
mode_t created_file_mode() {
  // The umask can only be read by setting it, so it is set to 0 and restored at once.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool write_replacing(const std::string& path, const std::function<bool(std::FILE*)>& write) {
  std::string temporary = folder_of(path) + "/" + kTemporaryPrefix + "XXXXXX";
  const int descriptor = mkstemp(temporary.data());
  if (descriptor < 0) return false;
  std::FILE* file = fdopen(descriptor, "wb");
  if (file == nullptr) {
    close(descriptor);
    unlink(temporary.c_str());
    return false;
  }
  bool written = fchmod(descriptor, created_file_mode()) == 0 && write(file);
  // Flush and close run even after a failed write, so the stream is always closed.
  written = std::fflush(file) == 0 && written;
  written = std::fclose(file) == 0 && written;
  if (written && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
  unlink(temporary.c_str());
  return false;
}

}  // namespace pelira

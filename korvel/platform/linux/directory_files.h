#pragma once

#include <filesystem>

#include "korvel/platform/files.h"

namespace korvel::platform {

// The files of one host directory. Names are used as typed, but only plain
// names: empty names, "." and "..", and names holding '/' or NUL are refused.
// Files are written to a hidden, locked temporary file (temporary_files.h)
// and renamed into place on close, so a failed write never leaves a half
// file under the user's name. Only regular files are opened (a FIFO is
// refused without waiting for a writer), and a name held by anything else
// cannot be created.
class DirectoryFileStore : public FileStore {
 public:
  explicit DirectoryFileStore(std::filesystem::path directory);

  std::unique_ptr<FileReader> open(std::string_view name) override;
  std::unique_ptr<FileWriter> create(std::string_view name) override;
  bool exists(std::string_view name) override;
  bool remove(std::string_view name) override;
  std::vector<std::string> list() override;

  const std::filesystem::path& directory() const { return directory_; }

 private:
  std::filesystem::path directory_;
};

}  // namespace korvel::platform

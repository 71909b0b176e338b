#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "korvel/platform/files.h"

namespace korvel::platform {

// Files kept in memory under the names a folder would take: for fuzzing and
// tests that need no real folder. A file is placed under its name on close,
// as on disk; a reader keeps the bytes the file had when it was opened.
// Writes never fail (a test limits the room with RoomLimitedFiles).
// A name may be held by something other than a plain file, as a folder or a
// FIFO holds one on disk: it is neither opened, created nor listed.
class MemoryFiles : public FileStore {
 public:
  std::unique_ptr<FileReader> open(std::string_view name) override;
  std::unique_ptr<FileWriter> create(std::string_view name) override;
  bool exists(std::string_view name) override;
  bool remove(std::string_view name) override;
  std::vector<std::string> list() override;

  // Places a whole file at once, as a test's fixture does.
  void put(std::string_view name, std::string bytes);
  // Holds the name with something that is not a plain file.
  void hold_name(std::string_view name) { held_.insert(std::string(name)); }
  // A file's bytes; empty when there is no such file.
  std::string bytes(std::string_view name) const;
  bool contains(std::string_view name) const { return files_.contains(name); }
  void clear() {
    files_.clear();
    held_.clear();
  }

 private:
  std::map<std::string, std::string, std::less<>> files_;
  std::set<std::string, std::less<>> held_;
};

}  // namespace korvel::platform

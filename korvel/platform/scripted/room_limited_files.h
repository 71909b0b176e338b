#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "korvel/platform/files.h"

namespace korvel::platform {

// A file store on a disk with little room left, for tests: once the room is
// set, a write that does not fit in what is left fails as on a full disk
// and writes nothing. Everything else goes to the store it wraps.
class RoomLimitedFiles : public FileStore {
 public:
  explicit RoomLimitedFiles(FileStore& files) : files_(files) {}

  // Bytes the disk still takes; nothing: no limit.
  void set_room(std::optional<std::size_t> room) { room_ = room; }

  std::unique_ptr<FileReader> open(std::string_view name) override { return files_.open(name); }
  std::unique_ptr<FileWriter> create(std::string_view name) override;
  bool exists(std::string_view name) override { return files_.exists(name); }
  bool remove(std::string_view name) override { return files_.remove(name); }
  std::vector<std::string> list() override { return files_.list(); }

 private:
  FileStore& files_;
  std::optional<std::size_t> room_;
};

}  // namespace korvel::platform

/*
 * Keeps files in memory as a sorted map from name to bytes. A reader copies a file's bytes when it
 * is opened, and a writer gathers its bytes and places them in the store only when closed. Names
 * held with hold_name() refuse create() and never enter the map.
 */
#include "korvel/platform/scripted/memory_files.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>

#include "korvel/platform/file_names.h"

namespace korvel::platform {
namespace {

class MemoryReader : public FileReader {
 public:
  explicit MemoryReader(std::string bytes) : bytes_(std::move(bytes)) {}
  std::size_t read(std::span<std::uint8_t> buffer) override {
    // at_ never passes the size, so this never goes below zero; a 10-byte file read with a 4-byte
    // buffer gives 4, 4, 2, then 0 at the end.
    const std::size_t n = std::min(buffer.size(), bytes_.size() - at_);
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), n, buffer.begin());
    at_ += n;
    return n;
  }

 private:
  std::string bytes_;
  std::size_t at_ = 0;
};

class MemoryWriter : public FileWriter {
 public:
  MemoryWriter(MemoryFiles& store, std::string name) : store_(store), name_(std::move(name)) {}
  bool write(std::span<const std::uint8_t> bytes) override {
    bytes_.append(bytes.begin(), bytes.end());
    return true;
  }
  bool close() override {
    // Any file already under this name is replaced whole; until this point, the store still shows
    // the old bytes.
    store_.put(name_, std::move(bytes_));
    return true;
  }
  bool close_keeping_written() override { return close(); }

 private:
  MemoryFiles& store_;
  std::string name_;
  std::string bytes_;
};

}  // namespace

std::unique_ptr<FileReader> MemoryFiles::open(std::string_view name) {
  const auto it = files_.find(name);
  if (it == files_.end()) return nullptr;
  // The reader gets its own copy, so a later put() or remove() leaves a reader that is already
  // open unchanged.
  return std::make_unique<MemoryReader>(it->second);
}

std::unique_ptr<FileWriter> MemoryFiles::create(std::string_view name) {
  // Names that are not plain file names, and held names, get no writer.
  if (!is_plain_file_name(name) || held_.contains(name)) return nullptr;
  return std::make_unique<MemoryWriter>(*this, std::string(name));
}

bool MemoryFiles::exists(std::string_view name) {
  return files_.contains(name);
}

bool MemoryFiles::remove(std::string_view name) {
  const auto it = files_.find(name);
  if (it == files_.end()) return false;
  files_.erase(it);
  return true;
}

std::vector<std::string> MemoryFiles::list() {
  std::vector<std::string> names;
  // The map is ordered, so names come out sorted.
  for (const auto& entry : files_) names.push_back(entry.first);
  return names;
}

void MemoryFiles::put(std::string_view name, std::string bytes) {
  files_.insert_or_assign(std::string(name), std::move(bytes));
}

std::string MemoryFiles::bytes(std::string_view name) const {
  const auto it = files_.find(name);
  // A missing file and an empty file both come back as an empty string.
  return it == files_.end() ? std::string() : it->second;
}

}  // namespace korvel::platform

/*
 * Gives the program a file store kept in the page's storage. open reads a whole stored file into
 * memory and returns a reader over those bytes. create returns a writer that gathers bytes in
 * memory and stores them only when closed. Each call first turns away names that
 * is_plain_file_name rejects, then maps the program's name to a stored name through the current
 * code page. list maps stored names back the same way and sorts them.
 */
#include "korvel/platform/web/web_files.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "korvel/platform/file_names.h"
#include "korvel/platform/web/page.h"
#include "korvel/platform/web/storage_names.h"

namespace korvel::platform {
namespace {

class MemoryReader : public FileReader {
 public:
  explicit MemoryReader(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  std::size_t read(std::span<std::uint8_t> buffer) override {
    // Reads at most what is left after at_, so a spent reader returns 0; e.g. 10 bytes read with a
    // 4-byte buffer give 4, 4, 2, then 0.
    const std::size_t count = std::min(buffer.size(), bytes_.size() - at_);
    std::memcpy(buffer.data(), bytes_.data() + at_, count);
    at_ += count;
    return count;
  }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

class StoringWriter : public FileWriter {
 public:
  explicit StoringWriter(std::string stored_name) : stored_name_(std::move(stored_name)) {}

  // Only appends to memory and reports success, so any failure to store shows up at close.
  bool write(std::span<const std::uint8_t> bytes) override {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return true;
  }
  bool close() override { return close_keeping_written(); }
  // Both close paths store the whole buffer in one page::store_file call and return its result.
  bool close_keeping_written() override { return page::store_file(stored_name_, bytes_); }

 private:
  std::string stored_name_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace

std::unique_ptr<FileReader> WebFileStore::open(std::string_view name) {
  std::vector<std::uint8_t> bytes;
  if (!is_plain_file_name(name) || !page::read_file(storage_name(page_, name), bytes)) {
    return nullptr;
  }
  return std::make_unique<MemoryReader>(std::move(bytes));
}

std::unique_ptr<FileWriter> WebFileStore::create(std::string_view name) {
  if (!is_plain_file_name(name)) return nullptr;
  return std::make_unique<StoringWriter>(storage_name(page_, name));
}

bool WebFileStore::exists(std::string_view name) {
  return is_plain_file_name(name) && page::file_exists(storage_name(page_, name));
}

bool WebFileStore::remove(std::string_view name) {
  // Goes through exists, so a name that is not plain or not stored returns false without calling
  // page::remove_file.
  return exists(name) && page::remove_file(storage_name(page_, name));
}

std::vector<std::string> WebFileStore::list() {
  std::vector<std::string> names;
  for (const std::string& stored : page::file_names()) {
    // A name this code page has no letters for stays in the panel only.
    if (std::optional<std::string> name = program_name(page_, stored)) {
      names.push_back(std::move(*name));
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace korvel::platform

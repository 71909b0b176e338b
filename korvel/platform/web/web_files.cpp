#include "korvel/platform/web/web_files.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "korvel/platform/file_names.h"
#include "korvel/platform/web/page.h"

namespace korvel::platform {
namespace {

// Prefix of the temporary files of writers in progress; list() skips them.
constexpr std::string_view kTemporaryPrefix = ".korvel-tmp-";

bool is_temporary_name(std::string_view name) {
  return name.starts_with(kTemporaryPrefix);
}

bool is_regular_file(const std::string& name) {
  std::error_code error;
  return std::filesystem::is_regular_file(name, error);
}

class StdioReader : public FileReader {
 public:
  explicit StdioReader(std::FILE* file) : file_(file) {}
  ~StdioReader() override { std::fclose(file_); }
  StdioReader(const StdioReader&) = delete;
  StdioReader& operator=(const StdioReader&) = delete;

  std::size_t read(std::span<std::uint8_t> buffer) override {
    return std::fread(buffer.data(), 1, buffer.size(), file_);
  }

 private:
  std::FILE* file_;
};

class StdioWriter : public FileWriter {
 public:
  StdioWriter(std::FILE* file, std::string temporary, std::string name)
      : file_(file), temporary_(std::move(temporary)), name_(std::move(name)) {}
  ~StdioWriter() override {
    if (file_ != nullptr) std::fclose(file_);
    if (!placed_) std::remove(temporary_.c_str());
  }
  StdioWriter(const StdioWriter&) = delete;
  StdioWriter& operator=(const StdioWriter&) = delete;

  bool write(std::span<const std::uint8_t> bytes) override {
    if (failed_) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
    return !failed_;
  }
  bool close() override { return !failed_ && close_keeping_written(); }
  bool close_keeping_written() override {
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!closed || std::rename(temporary_.c_str(), name_.c_str()) != 0) return false;
    placed_ = true;
    page::files_changed();
    return true;
  }

 private:
  std::FILE* file_;
  std::string temporary_;
  std::string name_;
  bool failed_ = false;
  bool placed_ = false;
};

}  // namespace

std::unique_ptr<FileReader> WebFileStore::open(std::string_view name) {
  const std::string path(name);
  if (!is_plain_file_name(name) || !is_regular_file(path)) return nullptr;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return nullptr;
  return std::make_unique<StdioReader>(file);
}

std::unique_ptr<FileWriter> WebFileStore::create(std::string_view name) {
  if (!is_plain_file_name(name)) return nullptr;
  const std::string path(name);
  std::error_code error;
  // A name held by anything but a file (a folder) cannot take one.
  if (std::filesystem::exists(path, error) && !is_regular_file(path)) return nullptr;
  std::string temporary = std::string(kTemporaryPrefix) + std::to_string(next_temporary_++);
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) return nullptr;
  return std::make_unique<StdioWriter>(file, std::move(temporary), path);
}

bool WebFileStore::exists(std::string_view name) {
  return is_plain_file_name(name) && is_regular_file(std::string(name));
}

bool WebFileStore::remove(std::string_view name) {
  if (!exists(name)) return false;
  const bool removed = std::remove(std::string(name).c_str()) == 0;
  if (removed) page::files_changed();
  return removed;
}

std::vector<std::string> WebFileStore::list() {
  return regular_file_names(".", is_temporary_name);
}

}  // namespace korvel::platform

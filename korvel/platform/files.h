#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvel::platform {

// A file open for sequential reading.
class FileReader {
 public:
  virtual ~FileReader() = default;
  // Reads up to `buffer.size()` bytes; fewer only at the end of the file.
  virtual std::size_t read(std::span<std::uint8_t> buffer) = 0;
};

// A file being written sequentially. The bytes reach the file under its name
// only on close(); a writer destroyed without close() leaves no file behind
// and an earlier file of the same name untouched.
class FileWriter {
 public:
  virtual ~FileWriter() = default;
  // False when the bytes could not be written (disk full).
  virtual bool write(std::span<const std::uint8_t> bytes) = 0;
  // False, and no file placed under the name, when any write failed or the
  // bytes could not be placed.
  virtual bool close() = 0;
  // Places the bytes of every write that succeeded under the name, even
  // after a failed write: a results file keeps the records written before
  // the disk filled up. False when even those could not be placed.
  virtual bool close_keeping_written() = 0;
};

// The files of the current directory, named exactly as typed. Names that
// would reach outside the directory are refused (no such file).
class FileStore {
 public:
  virtual ~FileStore() = default;
  // Nothing when the file does not exist or cannot be opened.
  virtual std::unique_ptr<FileReader> open(std::string_view name) = 0;
  // Nothing when the file cannot be created.
  virtual std::unique_ptr<FileWriter> create(std::string_view name) = 0;
  virtual bool exists(std::string_view name) = 0;
  virtual bool remove(std::string_view name) = 0;
  // Names of the plain files, sorted.
  virtual std::vector<std::string> list() = 0;
};

}  // namespace korvel::platform
